/*
 * Builds the draw menu with a section each for weapons, skills and relics, and runs its manual and
 * automatic draws. Both go through `drawBatch`, which buys first and then shows the outcome, so
 * the rewards are already granted when the icons fly. Each section keeps its own toggle, routine,
 * result grid and button state. A timer clears the shown results, and closing the menu ends every
 * automatic draw.
 */
#include "gacha/gacha_pop_up.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"

namespace ew {
namespace {

constexpr int kAutoDrawCount = 30;
// Longer than kResultSeconds, so that one automatic batch is cleared from the grid before the next
// is marked.
constexpr float kAutoDrawSeconds = 1.1f;
constexpr float kResultSeconds = 1;

struct ControlNames {
    std::string_view draw;
    std::string_view toggle;
};

constexpr EnumArray<DrawKind, ControlNames> kControls{{{
    {"GachaPopUp::btn1", "GachaPopUp::OnDrawToggleChanged"},
    {"GachaPopUp::btn2", "GachaPopUp::OnSkillToggleChanged"},
    {"GachaPopUp::btn3", "GachaPopUp::OnRelicsToggleChanged"},
}}};

// The order on screen only; the rolls walk the skills in an order of their own, so changing this
// one leaves the odds alone.
constexpr std::array kSkillsShown{SkillCode::skillTeleport, SkillCode::skillSlash, SkillCode::skillFireball,
                                  SkillCode::skillRounded, SkillCode::skillFirewall};

std::string percentText(float percent) {
    return fmt::format("{:.3f}%", percent);
}

std::string weaponGachaCountText(const PlayerRecord& record) {
    // At level 2 with 500 weapons drawn, the text shows (500/2000).
    const std::optional<int> threshold = gachaThreshold(record.userWeaponGachaLevel);
    if (!threshold) return "무기 레벨 <color=yellow>MAX</color>";
    return fmt::format("다음 무기 레벨까지 <color=yellow>({}/{})</color>", record.userWeaponGachaCount, *threshold);
}

/// A dark strip that names a section.
Make<Node> banner(Make<Label> title) {
    return row(8, title.oneLine()).background(theme::bar).padding({0, 0, 16, 0}).height(38);
}

}  // namespace

GachaPopUp::GachaPopUp(SceneContext& context)
    : MenuPopUp(context, "뽑기", "GachaPopUp::CloseGachaPopUp", [this] { CloseGachaPopUp(); }),
      gachaEarn(context),
      gacha_(context.balances, context.random,
             [&context](const std::vector<RewardCode>& codes) { context.rewards.GiveReward(codes, true); }),
      resets_(context.time) {
    body().add(column(8, weaponSection(), skillSection(), relicSection()).centred().grow());
}

Make<Node> GachaPopUp::weaponSection() {
    const PlayerRecord& record = context_.record;
    // A reference into the record, not a copy: the callbacks below outlive this function and must
    // read the level as it rises.
    const int& level = record.userWeaponGachaLevel;
    auto results = make<ResultGrid>(8);
    for (const WeaponCode weapon : kDrawnWeapons) {
        results->addCell(weapon, [&level, weapon] {
            const WeaponTable* table = weaponTable(level);
            // Reads the same table as the draw, by the weapon's enum index, so the enum must
            // follow the ladder's order for the text to match the odds.
            return table ? percentText((*table)[indexOf(weapon)]) : "";
        });
    }
    auto title = liveLabel([&level] { return fmt::format("    무기 뽑기 Lv.{}", level); }, theme::onBar.sized(22));
    auto progress = liveLabel([&record] { return weaponGachaCountText(record); }, theme::onBar.sized(19).right());
    auto description = liveLabel(
        [&level] { return fmt::format("뽑기 레벨 {}에서는 아래 무기를 획득할 수 있습니다", level); }, theme::note);
    return section(DrawKind::weapons,
                   column(4, banner(std::move(title)).add(progress.oneLine().grow()), description.oneLine()),
                   std::move(results));
}

Make<Node> GachaPopUp::skillSection() {
    auto results = make<ResultGrid>(kSkillsShown.size());
    for (const SkillCode skill : kSkillsShown) {
        // Read from the live shares, so a skill shows 0 once an update finds it at its cap.
        results->addCell(skill, [this, skill] { return generalText(gacha_.skillShares.share(skill)) + "%"; });
    }
    return section(DrawKind::skills, banner(label("    스킬 뽑기", theme::onBar.sized(22))), std::move(results));
}

Make<Node> GachaPopUp::relicSection() {
    auto results = make<ResultGrid>(countOf<RelicCode>);
    for (const RelicCode relic : allOf<RelicCode>) results->addCell(relic, [] { return percentText(kRelicPercent); });
    return section(DrawKind::relics, banner(label("    유물 뽑기", theme::onBar.sized(22))), std::move(results));
}

Make<Node> GachaPopUp::section(DrawKind kind, Make<Node> heading, Make<ResultGrid> results) {
    Section& parts = sections_[kind];
    // The caption reads the toggle through `parts`, which is filled only when the row below is
    // built, so it must not be evaluated before then.
    auto autoDraw = toggle(
        kControls[kind].toggle, [&parts] { return parts.autoDraw->isOn ? "자동뽑기 활성화됨" : "자동뽑기 비활성화됨"; },
        [this, kind](bool on) { setAutoDraw(kind, on); });
    auto buttons = row(8, autoDraw.grow().into(parts.autoDraw)).each(kOffers[kind], [this, kind](const Offer& offer) {
        return drawButton(kind, offer);
    });
    return column(5, std::move(heading), results.into(parts.results), std::move(buttons))
        .background(theme::card)
        .padding(8);
}

Make<Button> GachaPopUp::drawButton(DrawKind kind, const Offer& offer) {
    const auto buy = [this, kind, count = offer.count] { drawBatch(kind, count); };
    return buttonBox(call(kControls[kind].draw, offer.count), theme::spend, buy)
        .size(174, 58)
        .enabledIf([this, kind] { return sections_[kind].buttonsEnabled; })
        .add(caption(fmt::format("{}회", offer.count), 21), image(GameObjectManager::rubyImg).size(26),
             caption(GetText(offer.price), 21));
}

void GachaPopUp::OpenGachaPopUp() {
    if (!toggleOpen()) return;
    // Settles a count that already reaches its threshold, and then the skill shares, since skills
    // may have been gained elsewhere since the last update.
    ReloadLevel(context_.record);
    gacha_.skillShares.UpdateProbabilities(context_.record);
}

void GachaPopUp::CloseGachaPopUp() {
    closeMenu();
    for (const DrawKind kind : allOf<DrawKind>) setAutoDraw(kind, false);
}

void GachaPopUp::drawBatch(DrawKind kind, int gachaCount) {
    AlarmManager& alarm = context_.alarm;
    Batch batch = gacha_.buy(kind, gachaCount);
    switch (batch.outcome) {
        case Batch::Outcome::Drawn: return showBatch(kind, std::move(batch.items), true);
        case Batch::Outcome::NoSuchOffer: return alarm.Alarm("에러", "오류발생");
        case Batch::Outcome::TooLittleRuby:
            // A manual draw only gets the notice; an automatic one is also switched off, or it
            // would raise the alarm again every 1.1 seconds.
            if (!sections_[kind].autoDraw->isOn) return alarm.Alarm("알림!", "루비가 부족합니다.");
            setAutoDraw(kind, false);
            return alarm.Alarm("알림!", "루비가 부족하여 자동뽑기가 중단되었습니다.");
        case Batch::Outcome::SkillsAtCap:
            setAutoDraw(kind, false);
            // Some draws may have succeeded before the cap was reached, so they are still shown.
            // The buttons stay disabled afterwards, as there is nothing left to draw.
            showBatch(kind, std::move(batch.items), false);
            return alarm.Alarm("알림!", "스킬을 모두 가지고 있으므로 더 이상 뽑을 수 없습니다.");
    }
}

void GachaPopUp::showBatch(DrawKind kind, std::vector<RewardKind> items, bool freesButtons) {
    Section& parts = sections_[kind];
    parts.buttonsEnabled = false;
    // A batch can be empty when the skills were at their cap from the start; the timer below still
    // runs and sets the buttons' state.
    if (!items.empty()) {
        parts.results->mark(items);
        gachaEarn.DoStart(parts.results->showResults());
    }
    // The items are moved into the callback only now, after the grid has used them, because the
    // same list is needed to take the marks off again.
    resets_.after(kResultSeconds, [&parts, items = std::move(items), freesButtons] {
        parts.results->unmark(items);
        parts.results->clearCounts();
        parts.buttonsEnabled = freesButtons;
    });
}

void GachaPopUp::setAutoDraw(DrawKind kind, bool on) {
    Section& parts = sections_[kind];
    parts.autoDraw->isOn = on;
    // Stopping the old routine first keeps a section from ever running two. The toggle is set
    // before the start, because the routine checks it before its first batch.
    parts.routine.stop();
    if (on) parts.routine = routines_.start(DrawRoutine(kind));
}

Routine GachaPopUp::DrawRoutine(DrawKind kind) {
    // The first batch is drawn without a wait, and the toggle is checked again after each pause.
    while (sections_[kind].autoDraw->isOn) {
        drawBatch(kind, kAutoDrawCount);
        co_await seconds(kAutoDrawSeconds);
    }
}

}  // namespace ew
