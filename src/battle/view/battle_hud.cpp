/*
 * Builds the battle's controls once and lets them poll: texts, colours and shading come from
 * lambdas that read the battle, the record and the run state. Only income is pushed in: a gain
 * enters chatlist, and the lines of earnLog show it until it fades. Taps act on the battle
 * directly, except on the round plate, which just raises stageChangeBtn.
 */
#include "battle/view/battle_hud.h"

#include <fmt/core.h>

#include <ranges>

#include "app/game_object_manager.h"
#include "battle/view/boss_hud.h"
#include "battle/view/joystick.h"
#include "record/run_state.h"

namespace ew {
namespace {

/// The controls stand on this line, above the chat bar.
constexpr float kFloor = -186;
constexpr double kEarnLineSeconds = 2;
constexpr float kSkillSlot = 62;

}  // namespace

BattleHud::BattleHud(SceneContext& context, Battle& battle) : context_(context), battle_(battle) {
    setOrder(layer::hud);
    add(roundControls().size(330, 100).at(anchor::topRight, {-8, 72}));
    add(earnLog().at(anchor::topLeft, {14, 812}));
    add(make<Joystick>(battle).at(anchor::bottomLeft, {16, kFloor}));
    // One slot is built for every SkillCode, whether or not the player has that many skills; the
    // spare ones hide themselves.
    add(row(4)
            .each(std::views::iota(std::size_t{0}, countOf<SkillCode>),
                  [this](std::size_t place) { return skillSlot(place); })
            .at(anchor::bottom, {-4, kFloor}));
    add(speedControls().at(anchor::bottomRight, {-8, kFloor}));
    emplace<BossHud>(context, battle);

    battle.income.earned.connect([this](const Reward& gain) {
        // Turns a, b, c, d into d, a, b, c, and the oldest, d, is then overwritten in front. The
        // entries stay within the same array, which matters because the labels hold references to
        // them.
        std::ranges::rotate(chatlist, chatlist.end() - 1);
        chatlist.front().gain = gain;
        // Real time, so that a line stays equally long at any game speed.
        chatlist.front().since = context_.time.realTime();
    });
}

Make<Node> BattleHud::roundControls() {
    const PlayerRecord& record = context_.record;
    // Capturing the local reference refers to the record itself, so the lambda stays valid after
    // this function returns.
    auto userStageTxt =
        liveLabel([&record] { return stageOf(record.nowmap).label(); }, theme::onBar.sized(20).colored(theme::green));
    auto userRoundTxt = liveLabel([this] { return battle_.bosses.userRoundTxt(); }, theme::onBar.sized(34));
    auto plate = tapArea("StageChangePopUp::OpenStageChangePopUp", [this] { stageChangeBtn(); })
                     .background(theme::glass)
                     .with([](Button& made) { made.disabledBackground = theme::bar; })
                     .enabledIf([this] { return battle_.arena.isBoss == BossMode::None; })
                     .padding(10, 10)
                     .asColumn(0)
                     .add(userStageTxt.oneLine(), userRoundTxt.grow());
    auto roundBoss = buttonBox("BossEvents::RoundBoss", theme::danger, [this] { battle_.bosses.RoundBoss(); })
                         .size(124, kAuto)
                         .padding({6, 10, 6, 12})
                         .asColumn(0)
                         .add(image("icons/skull").grow(), caption("보스 도전", 23));
    return row(6, plate.grow(), std::move(roundBoss));
}

Make<Node> BattleHud::speedControls() {
    const auto speedButton = [this](int speed) {
        return button(fmt::format("Battle::setGameSpeed{}x", speed), fmt::format("{}x", speed), theme::quiet,
                      [this, speed] { battle_.setGameSpeed(speed); })
            .size(58, 60)
            .padding({4, 4, 4, 9})
            .watch([this, speed](Button& made) {
                // Comparing floats exactly works here, because 1, 3 and 5 have exact float values.
                made.background = context_.run.gameSpeed == static_cast<float>(speed) ? theme::spend : theme::quiet;
            });
    };
    auto automatic =
        buttonBox("Battle::AutoAttackonoff", theme::confirm, [this] { battle_.AutoAttackonoff(); })
            .size(120, 60)
            .align(anchor::right)
            .add(image("menu/auto").size(36),
                 liveLabel([this] { return battle_.autoAttack() ? "자동" : "수동"; }, theme::onField.sized(22)))
            .watch([this](Button& made) { made.background = battle_.autoAttack() ? theme::confirm : theme::quiet; });
    return column(6, std::move(automatic), row(4).each(std::array{1, 3, 5}, speedButton));
}

// The watcher copies the three pointers, so into() must have set them before the lambda is made.
// That is why the stack is built in a statement of its own.
Make<Node> BattleHud::skillSlot(std::size_t place) {
    Image* icon = nullptr;
    Node* shade = nullptr;
    Label* left = nullptr;
    auto slot = stack(image().into(icon),
                      stack(make().background(theme::cover).size(kSkillSlot).at(anchor::top))
                          .clipped()
                          .width(kSkillSlot)
                          .at(anchor::top)
                          .into(shade),
                      caption("", 22).at(anchor::bottomRight, {-5, -2}).into(left));
    return slot.size(kSkillSlot).watch([&skills = battle_.skills, place, icon, shade, left](Node& made) {
        made.setVisible(place < skills.list().size());
        // Must come before the list is indexed: with three skills, place 3 would read past its
        // end.
        if (!made.visible()) return;
        const SkillCode skill = skills.list()[place];
        icon->setPicture(GameObjectManager::pictureOf(skill));
        left->setText(wholeText(skills.secondsLeft(skill)));
        // The share of the cooldown still to run, as a height: half of it left gives 31 of 62. The
        // inner cover keeps its full size, and the clipped stack around it shrinks.
        const float shaded =
            std::round(kSkillSlot * std::max(0.f, skills.secondsLeft(skill) / skillMaxCooldowns[skill]));
        // Whole heights often repeat from one frame to the next, so the layout is edited only on a
        // real change.
        if (shade->layout().size.y != shaded) shade->editLayout().size.y = shaded;
    });
}

// The labels stay in place while the gains move through them: each watcher refers to one chatlist
// slot and reads what it holds now. An unused slot starts at -100 seconds, long expired, so it
// stays invisible.
Make<Node> BattleHud::earnLog() {
    // Each line on a ground of its own, or the names and numbers of the field behind it would run into it.
    return column(3).width(400).each(chatlist, [this](const EarnLine& line) {
        return label("", theme::onField.sized(21).left())
            .oneLine()
            .size(kHug, 30)
            .padding(10, 0)
            .background(theme::glass)
            .align(anchor::left)
            .watch([this, &line](Label& text) {
                const double left = kEarnLineSeconds - (context_.time.realTime() - line.since);
                // Fully opaque until 0.4 seconds remain, then fading evenly: 0.2 left gives 0.5.
                // It is set before the return below, so that an expired line really reaches zero.
                text.opacity = static_cast<float>(std::clamp(left / 0.4, 0.0, 1.0));
                if (left <= 0) return;
                text.setText(earnLine(line.gain));
                text.setColor(line.gain.kind == RewardKind(Currency::coin) ? theme::gold : kWhite);
            });
    });
}

}  // namespace ew
