/*
 * Lays out the game scene's frame and keeps it in step with the record. Balances, level, rank and
 * tier are read through live labels and watchers that hold references to the record, so nobody has
 * to announce a change; the rank banner and the saving indicator wait for a call instead. A
 * routine started at the end of the constructor follows the database's failures and switches the
 * unsaved mark. Tweens, watchers and routines capture `this`, so the object must stay at its
 * address while they live.
 */
#include "app/hud.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "platform/engine/stage.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "record/run_state.h"

namespace ew {
namespace {

// Zero stands for no rank yet. With season 3 and total 0 the line reads "시즌 3위 / 통합랭킹 집계중".
std::string rankLine(const PlayerRecord& record) {
    const int season = record.userRankingofRankSeason2;
    const int total = record.userRankingofXP;
    return (season != 0 ? fmt::format("시즌 {}위 / ", season) : "시즌 랭킹 없음 / ") +
           (total != 0 ? fmt::format("통합 {}위", total) : "통합랭킹 집계중");
}

// Equal ranks give one number and "변동없음"; 5 and then 3 gives "5위 ▶ 3위", with the new rank in
// yellow.
std::string rankChange(std::string_view board, int before, int now) {
    if (before == now) return fmt::format("{} {}위 변동없음", board, now);
    return fmt::format("{} {}위 ▶ <color=yellow>{}위</color>", board, before, now);
}

/// The kinds that the game can tell apart in the player's words, and the storage's own text, whole, for the rest.
std::string reasonOf(const Failure& failure) {
    // There is no default case, so a compiler that checks enum switches can point out a new cause
    // that has no text yet.
    switch (failure.cause) {
        case Failure::Cause::NoSpace: return "저장 공간이 부족합니다";
        case Failure::Cause::Unreachable: return "서버에 연결할 수 없습니다";
        case Failure::Cause::Refused: return "서버가 저장을 거부했습니다";
        case Failure::Cause::Superseded: return "다른 기기에서 접속 중입니다";
        case Failure::Cause::Suspended: return "계정이 정지되었습니다";
        case Failure::Cause::Unknown: break;
    }
    return failure.message;
}

}  // namespace

Hud::Hud(Context& context, Node& scene, Node& above)
    : context_(context), tweens_(context.time), routines_(context.time) {
    const PlayerRecord& record = context.record;
    scene.add(row(8, counter(Currency::coin, record.usercoin).grow(1.15f),
                  counter(Currency::ruby, record.userRuby).grow(),
                  counter(Currency::upgradeStone, record.userUpgradeStone).grow())
                  .background(theme::bar)
                  .padding(14, 0)
                  .size(704, 60)
                  .at(anchor::top, {0, 6})
                  .solid()
                  .into(MoneyInfo));
    scene.add(row(0)
                  .background(theme::menu)
                  .padding({2, 12, 2, 10})
                  .size(kFill, kMenuHeight)
                  .at(anchor::bottom)
                  .solid()
                  .order(layer::mainMenu)
                  .into(mainMenu));

    auto banner = card(image("menu/ranking").size(60),
                       column(2, caption("").into(seasonLine_), caption("").into(xpLine_)).grow());
    auto saving = amount("icons/save", caption("저장 완료", 18), 30);
    scene.add(
        stack(playerCard().size(368, 100).at(anchor::topLeft, {8, 72}),
              column(6).at(anchor::topLeft, {8, kTop}).into(leftColumn),
              column(6).at(anchor::topRight, {-8, kTop}).into(rightColumn),
              banner.background(theme::plate).width(480).at(anchor::top, {0, 350}).hidden().into(_rankingChangeUI),
              saving.at(anchor::topRight, {-92, kTop + 4}).hidden().into(_savingGO),
              unsavedMark().at(anchor::topRight, {-92, kTop + 4}).hidden().into(unsavedMark_))
            .order(layer::hud));
    // A second node at the same offsets as the mark in the scene. `showUnsaved` swaps the two, so
    // the mark keeps its place on screen only while both positions agree.
    above.add(unsavedMark()
                  .at(anchor::topRight, {-92, kTop + 4})
                  .hidden()
                  .order(layer::overPowerSave)
                  .into(unsavedOverCover_));

    // Slides in from one canvas width to the left: x is -kCanvas.x at t = 0 and 0 at t = 1.
    // OutBack overshoots a little before it settles.
    tweens_.add("rankingAlarm", {.seconds = 0.35f, .ease = Ease::OutBack, .apply = [this](float t) {
                                     _rankingChangeUI->position.x = -kCanvas.x * (1 - t);
                                 }});
    // Shares its name with the slide, so one restart plays both. The delay counts from that
    // restart: the banner rests from 0.35 to 3.5 seconds, then fades and is hidden.
    tweens_.add("rankingAlarm", {.delay = 3.5f,
                                 .apply = [this](float t) { _rankingChangeUI->opacity = 1 - t; },
                                 .onComplete = [this] { _rankingChangeUI->setVisible(false); }});
    routines_.start(watchStoring());
}

// The label keeps a reference to the balance, so pass a field of the record, never a temporary.
// The icon is stored as the place to which `counterOf` sends rewards of this currency.
Make<Node> Hud::counter(Currency currency, const BigInt& balance) {
    return row(8, image(GameObjectManager::pictureOf(currency)).size(42).into(counters_[currency]),
               liveLabel([&balance] { return GetText(balance, 2); }, theme::onBar.left()).oneLine().grow());
}

Make<Node> Hud::playerCard() {
    const PlayerRecord& record = context_.record;
    // A number outside the 18 tiers leaves the badge as it was: at first the bronze one. The battle counts it as the
    // nearest tier all the same.
    auto userTierImg =
        make<ShineEffect>().size(68).into(tierBadge_).watch([&record, shown = 1](ShineEffect& badge) mutable {
            const int tier = record.userPromotion;
            // The range test must come first: `exchange` then runs only for a real tier, and a
            // number outside leaves `shown` alone. Going from 1 to 3 calls `showTier(3)` once; the
            // next run finds 3 equal to 3 and does nothing.
            if (isTier(tier) && std::exchange(shown, tier) != tier) badge.showTier(tier);
        });
    auto userLevelText = liveLabel([&record] { return fmt::format("Lv{}", record.userLevel); },
                                   theme::onBar.sized(20).colored(theme::gold));
    // Taken once, when the card is built, unlike the live labels around it.
    auto UserNickName = label(context_.run.usernickname, theme::onBar.sized(22).left()).plain().oneLine();
    UserNickName->truncates = true;
    auto UserXPRankingTxt = liveLabel([&record] { return rankLine(record); }, {17, theme::lilac, kClear, 0});
    auto xpSlider = make<ProgressBar>().watch([this](ProgressBar& bar) { showLevel(bar); });

    return row(6, std::move(userTierImg),
               column(2, row(5, userLevelText.oneLine(), UserNickName.grow()), UserXPRankingTxt.oneLine(),
                      xpSlider.into(counters_[Currency::xp]))
                   .centred()
                   .grow())
        .background(theme::glass)
        .padding({8, 0, 12, 0});
}

void Hud::showLevel(ProgressBar& xpSlider) const {
    const PlayerRecord& record = context_.record;
    const bool atCap = record.userLevel >= kLevelCap;
    // At the cap the curve is not asked, and 0 left gives a full bar. Below it, 36.6 percent left
    // sets the bar to 0.634 and the text to 63%, since only the text is rounded.
    const float left = atCap ? 0 : context_.curve.percentLeft(record.userLevel, record.userXP);
    xpSlider.setValue((100 - left) / 100);
    xpSlider.setText(atCap ? "MAX" : fmt::format("{}%", 100 - std::lrint(left)));
}

Button& Hud::addMenuButton(std::string_view name, std::string_view picture, std::string_view text, Action onClick) {
    return mainMenu->add(menuButton(name, picture, text, std::move(onClick)).grow());
}

Button& Hud::addSideButton(Node& column, std::string_view name, std::string_view picture, std::string_view text,
                           Action onClick) {
    return column.add(
        menuButton(name, picture, text, std::move(onClick)).background(theme::glass).size(72, 78).align(anchor::left));
}

std::optional<Vec2> Hud::counterOf(RewardKind kind) const {
    const auto* currency = std::get_if<Currency>(&kind);
    // Weapons, skills and relics have no counter, and neither does a currency for which no node
    // was stored. For XP the node is the level bar.
    if (!currency || !counters_[*currency]) return std::nullopt;
    return context_.stage.canvasRect(*counters_[*currency]).centre();
}

// Call it after the record has taken the new ranks: the old ones come as arguments, the new ones
// are read from the record here.
void Hud::showRankChange(int seasonBefore, int xpBefore) {
    seasonLine_->setText(rankChange("랭킹전", seasonBefore, context_.record.userRankingofRankSeason2));
    xpLine_->setText(rankChange("경험치", xpBefore, context_.record.userRankingofXP));
    _rankingChangeUI->setVisible(true);
    tweens_.restart("rankingAlarm");
}

Routine Hud::watchStoring() {
    const Database& database = context_.services.database;
    while (true) {
        // Both this and the lambdas are locals of the coroutine, so they outlive the waits. The
        // test stores the failure it finds, which the alert then reads without asking the database
        // again.
        std::optional<Failure> failure;
        const auto failing = [&] { return (failure = database.failing()).has_value(); };
        co_await until(failing);
        context_.alarm.Alarm("저장 실패!",
                             fmt::format("진행 상황을 저장하지 못해 다시 시도하는 중입니다. ({})", reasonOf(*failure)));
        _savingGO->setVisible(false);
        showUnsaved(true);

        // One alert covers a whole spell of failures: a change of cause raises no other until the
        // database has stopped failing and fails anew.
        const auto stored = [&] { return !database.failing(); };
        co_await until(stored);
        showUnsaved(false);
    }
}

Make<Node> Hud::unsavedMark() {
    return amount("icons/alertIcon", label("저장 실패", theme::onField.sized(18).colored(theme::red)), 30);
}

void Hud::keepReadableOver(bool covered) {
    covered_ = covered;
    // The marks themselves remember whether saves are failing, as one of them is visible just
    // then. Both are read before `showUnsaved` changes either, so a visible mark moves to the
    // other layer and a hidden one stays hidden.
    showUnsaved(unsavedMark_->visible() || unsavedOverCover_->visible());
}

// Shows at most one of the two marks, chosen by `covered_`, which must therefore be set before the
// call.
void Hud::showUnsaved(bool unsaved) {
    unsavedMark_->setVisible(unsaved && !covered_);
    unsavedOverCover_->setVisible(unsaved && covered_);
}

void Hud::SaveMotion() {
    _savingGO->setVisible(true);
    routines_.after(2, [this] { _savingGO->setVisible(false); });
}

}  // namespace ew
