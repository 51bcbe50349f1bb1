/*
 * Shows granted rewards as a grid of tiles over the whole screen and reports each one when the
 * player closes it. GiveReward() books the rewards first and showPaid() then starts the show, so
 * what happens to the display does not affect the balances. A routine places the tiles one by one
 * and only at the end allows Close(), which sends `collected` with each tile's place.
 */
#include "app/reward_pop_up.h"

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/kit/widgets.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

constexpr int kColumns = 5;
constexpr int kMostRows = 4;
constexpr float kRowHeight = 116;
constexpr float kTilePace = 0.02f;
/// The texts stand on it without a panel, often over another pop-up's.
constexpr BoxStyle kDeepBackdrop{theme::backdrop.top.withAlpha(0.92f), theme::backdrop.bottom.withAlpha(0.92f)};

// A kind without a frame of its own gets an image with no picture, so tile() still receives all
// its parts.
Make<Image> frameFor(RewardKind kind) {
    if (const auto* weapon = std::get_if<WeaponCode>(&kind)) return image(GameObjectManager::frameOf(gradeOf(*weapon)));
    if (kind == RewardKind(Currency::coin)) return image(GameObjectManager::coinImgBg);
    if (kind == RewardKind(Currency::ruby)) return image(GameObjectManager::coinImgBg).tint({235, 0, 41});
    if (kind == RewardKind(Currency::upgradeStone)) return image(GameObjectManager::coinImgBg).tint({0, 76, 255});
    return image();
}

// Rubies, upgrade stones and whatever is not a currency are written out in full; the other
// currencies are shortened by GetText().
std::string amountText(const Reward& reward) {
    const auto* currency = std::get_if<Currency>(&reward.kind);
    const bool inUnits = currency && *currency != Currency::ruby && *currency != Currency::upgradeStone;
    return inUnits ? GetText(reward.amount, 2) : reward.amount.get_str();
}

double realTime(const Node& node) {
    return node.stage()->time().realTime();
}

}  // namespace

Make<Node> rewardTile(const Reward& reward, float side) {
    const std::string text = amountText(reward);
    // The longest amounts stand a little wider than the tile.
    return tile(frameFor(reward.kind), image(GameObjectManager::pictureOf(reward.kind)), caption(text, 22), side)
        .with([side](Node& made) { made.children().back()->editLayout().size.x = side + 16; });
}

RewardPopUp::RewardPopUp(Context& context) : context_(context), routines_(context.time) {
    setOrder(layer::rewards);
    setVisible(false);
    auto rays = image("effects/rays").size(640).tint(theme::gold).at(anchor::centre, {0, -60});
    // Sways by 4 either way, once in about 1.26 s (2π / 5).
    auto hint = caption("화면을 터치하면 닫힙니다").into(hint_).watch([](Label& text) {
        text.position.y = 4 * static_cast<float>(std::sin(realTime(text) * 5));
    });
    auto band = make<ScrollList>().asGrid(kColumns, 12).centred().padding(20, 0).into(tiles_);
    add(tapArea("RewardPopUp::Close", [this] { Close(); })
            .with([](Button& area) { area.dips = false; })
            .background(kDeepBackdrop)
            .add(std::move(rays), column(18, label("보상 획득", theme::onField.sized(44).colored(theme::gold)),
                                         stack(std::move(band)).background(theme::plate).padding(0, 24),
                                         stack(std::move(hint)).height(40))
                                      .width(680)
                                      .at(anchor::centre, {0, -60})));
}

void RewardPopUp::GiveReward(const std::vector<RewardCode>& list, bool silent) {
    showPaid(grant(context_.balances, list), silent);
}

// For rewards that are already booked. Each exchanged skill raises its own alarm. A silent grant
// opens the pop-up only if there was an exchange, and then shows just the rubies. A new call
// replaces a show that is still running.
void RewardPopUp::showPaid(Granted paid, bool silent) {
    for (int i = 0; i < paid.exchanged; ++i) context_.alarm.Alarm("알림!", "스킬이 최대 레벨이므로 루비로 교환됩니다");
    if (silent && paid.exchanged == 0) return;
    routines_.restart(showing_, showGrant(std::move(paid.rewards), paid.exchanged, silent));
}

// placeTiles() begins by clearing the grid, so after an exchange the ruby tiles take the place of
// the rewards, one tile for each exchanged skill. Closing stays barred until the last tile is
// down.
Routine RewardPopUp::showGrant(std::vector<Reward> rewards, int exchanged, bool silent) {
    setVisible(true);
    canClose = false;
    hint_->setVisible(false);
    if (!silent) co_await placeTiles(std::move(rewards));
    if (exchanged > 0) {
        const Reward ruby{Currency::ruby, kExchangeRuby};
        std::vector<Reward> exchange(exchanged, ruby);
        co_await placeTiles(std::move(exchange));
    }
    hint_->setVisible(true);
    canClose = true;
}

// Takes the list by value because the routine runs over many frames and must own what it walks
// through. The pop-up must be on a stage, whose clock times the tiles.
Routine RewardPopUp::placeTiles(std::vector<Reward> rewards) {
    // These entries point at the tiles destroyed next, so they go first.
    placed_.clear();
    tiles_->destroyChildren();
    // Rounds up to whole rows: 7 rewards give (7 + 4) / 5 = 2 rows and a height of 2 * 128 - 12 =
    // 244. An empty list keeps one row, and from 21 rewards on the height stays at four and the
    // rest is scrolled to. The 12 must match the grid's gap.
    const int rows = std::clamp((static_cast<int>(rewards.size()) + kColumns - 1) / kColumns, 1, kMostRows);
    tiles_->editLayout().size.y = static_cast<float>(rows) * (kRowHeight + 12) - 12;
    for (const Reward& reward : rewards) {
        co_await realSeconds(kTilePace);
        Node& placed = tiles_->add(rewardTile(reward, kRowHeight - 4));
        // Each tile grows from 0.4 to full size within 0.2 s of its own start. `t` is capped at 1,
        // so it then stays at full size.
        placed.watch([&placed, since = realTime(placed)] {
            const auto t = static_cast<float>(std::min(1.0, (realTime(placed) - since) / 0.2));
            placed.scale = Vec2{1, 1} * mix(0.4f, 1.f, ease(Ease::OutBack, t));
        });
        placed_.emplace_back(reward.kind, &placed);
    }
}

void RewardPopUp::Close() {
    // `canClose` stays true after closing, so the visibility test is what stops a second call from
    // reporting the same tiles again.
    if (!canClose || !visible()) return;
    for (const auto& [kind, placed] : placed_) collected(kind, context_.stage.canvasRect(*placed).centre());
    setVisible(false);
}

}  // namespace ew
