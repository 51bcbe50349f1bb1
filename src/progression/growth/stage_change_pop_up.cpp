/*
 * Lets the player pick a stage on a map and then a round of that stage, and sends the spawner
 * there. Two views share the body, map_ and detailPopUp, and one is hidden when the other is
 * shown. The islands are built once and read the record live, while the round buttons are built
 * anew on each ClickStage with the state of that moment. Locked islands and rounds can still be
 * pressed and answer with an alarm.
 */
#include "progression/growth/stage_change_pop_up.h"

#include <fmt/core.h>

#include <ranges>

#include "app/alarm_manager.h"
#include "app/pop_up_manager.h"
#include "battle/spawn_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/stage.h"
#include "record/player_record.h"

namespace ew {
namespace {

constexpr Vec2 kMapSize{640, 900};
constexpr Vec2 kIslandStep{208, 175};
constexpr int kIslandsPerRow = 3;
constexpr int kRoundRows = 5;  ///< Whole ones; what is left over makes a sixth.
constexpr float kRoundHeight = 108;
constexpr BoxStyle kMapFrame{kClear, kClear, 12, theme::ink, 7};
constexpr Color kSecondLapTint = rgb(0xffc4f0);
constexpr Color kLockedTint = rgb(0x6f6a8c);

/// From the map's centre. The way winds down it, row by row.
Vec2 placeOf(int stage) {
    // Odd rows run backwards, so stage 3 lies right below stage 2: stage 2 gets column 1 on row 0,
    // and stage 3 gets (0 - 1) * -1 = 1 on row 1. Row 2 is the middle one, at y = 0.
    const int line = stage / kIslandsPerRow;
    const int along = (stage % kIslandsPerRow - 1) * (line % 2 == 0 ? 1 : -1);
    return Vec2{static_cast<float>(along), static_cast<float>(line - 2)} * kIslandStep;
}

Make<Node> trail() {
    constexpr int kDotsPerLeg = 8;
    constexpr BoxStyle kDot{theme::cream, theme::cream, 6};
    // There is one leg fewer than there are stages, so leg + 1 stays a valid stage. Dot 12 is on
    // leg 1 at 4 / 8, halfway from stage 1 to stage 2.
    return stack().each(std::views::iota(0, (static_cast<int>(kStages.size()) - 1) * kDotsPerLeg), [&](int dot) {
        const int leg = dot / kDotsPerLeg;
        const float along = static_cast<float>(dot % kDotsPerLeg) / kDotsPerLeg;
        return make().size(12).background(kDot).at(anchor::centre, mix(placeOf(leg), placeOf(leg + 1), along));
    });
}

Make<Image> islandPicture(const MapStage& stage) {
    return image(fmt::format("stages/stage{}Island", stage.placeNumber()))
        .tint(stage.secondLap() ? kSecondLapTint : kWhite);
}

}  // namespace

StageChangePopUp::StageChangePopUp(SceneContext& context, SpawnManager& spawns)
    : PopUp(context.time, {"스테이지",
                           "StageChangePopUp::CloseStageChangePopUp",
                           [this] { CloseStageChangePopUp(); },
                           {692, kTall},
                           layer::popUp}),
      context_(context),
      spawns_(spawns) {
    body().add(stack(image("stages/map"), trail(), make().background(kMapFrame).margin({-4, -4, -4, -4}))
                   .each(kStages, [this](const MapStage& stage) { return island(stage); })
                   .size(kMapSize.x, kMapSize.y)
                   .into(map_));
    body().add(column(14).grow().hidden().into(detailPopUp));
}

Make<Button> StageChangePopUp::island(const MapStage& stage) {
    const PlayerRecord& record = context_.record;
    // Asked again on each update, so an island opens once bestmap reaches its first round. It
    // holds references, so the stage must come from kStages and not from a temporary.
    const auto locked = [&record, &stage] { return record.bestmap < stage.firstRound; };
    auto picture = islandPicture(stage).size(176, 150).at(anchor::top);
    // The lambda keeps the original tint, because the locked tint overwrites the node's own.
    picture = picture.watch([locked, &stage, tint = picture->tint](Image& node) {
        node.tint = locked() ? kLockedTint : tint;
        // An open island sways by up to 4 units; its index shifts the phase, so that neighbours do
        // not move in step.
        node.position.y =
            locked() ? 0 : static_cast<float>(4 * std::sin(2 * node.stage()->time().realTime() + stage.index));
    });
    // Capturing by reference works here only because record and stage are themselves references to
    // longer-lived objects; a local value would dangle.
    auto name = caption(stage.label(), 19).padding(10, 0).height(34).at(anchor::bottom).watch([&](Node& plate) {
        plate.background = stageOf(record.nowmap).index == stage.index ? theme::confirm : theme::glass;
        plate.background->relief = 0;
    });
    return tapArea(call("StageChangePopUp::ClickStage", stage.index), [this, &stage] { ClickStage(stage.index); })
        .size(200, 166)
        .at(anchor::centre, placeOf(stage.index))
        .add(std::move(picture), image("icons/lock").size(52).at(anchor::centre, {0, -14}).shownIf(locked),
             std::move(name));
}

Make<Button> StageChangePopUp::roundButton(Map round) {
    const PlayerRecord& record = context_.record;
    const bool locked = record.bestmap < round;
    const BoxStyle& tone = locked ? theme::disabled : round == record.nowmap ? theme::confirm : theme::neutral;
    auto made = buttonBox(call("StageChangePopUp::ClickRound", round), tone, [this, round] { ClickRound(round); })
                    .height(kRoundHeight)
                    .asColumn(0)
                    .add(caption(std::to_string(round), 30));
    return locked ? made.add(image("icons/lock").size(30))
                  : made.add(caption(round == record.nowmap ? "현재" : "라운드", 18));
}

void StageChangePopUp::OpenStageChangePopUp() {
    context_.popUps.highChat();
    // A reopened pop-up starts at the map, not at the rounds last seen.
    clickBackToStage();
    show();
}

void StageChangePopUp::CloseStageChangePopUp() {
    hide();
    context_.popUps.lowChat();
}

void StageChangePopUp::clickBackToStage() {
    detailPopUp->setVisible(false);
    map_->setVisible(true);
}

void StageChangePopUp::ClickStage(int stagenub) {
    const MapStage& stage = kStages[stagenub];
    if (context_.record.bestmap < stage.firstRound)
        return context_.alarm.Alarm("오류!", "이전 스테이지를 클리어 해야합니다.");
    log::debug("현재 클릭한 스테이지 넘버{}", stagenub + 1);

    // The old buttons must go, because roundButton reads bestmap and nowmap only when it builds
    // one.
    detailPopUp->destroyChildren();
    detailPopUp->add(
        card(islandPicture(stage).size(176, 150),
             column(6, label(stage.label(), theme::heading.left()).oneLine(),
                    label(fmt::format("{} ~ {}라운드", stage.firstRound, stage.lastRound()), theme::note.left()))
                 .centred()
                 .grow(),
             button("StageChangePopUp::clickBackToStage", "지도로", theme::quiet, [this] {
                 clickBackToStage();
             }).width(130)));
    // Columns are the rounds divided by five, rounded down: 23 rounds give 4 columns, hence five
    // full rows and one of 3. Fewer than five rounds would give no column. The last round is
    // included, hence the + 1.
    detailPopUp->add(grid(stage.place().rounds / kRoundRows, 12)
                         .each(std::views::iota(stage.firstRound, stage.lastRound() + 1),
                               [this](Map round) { return roundButton(round); }));
    detailPopUp->setVisible(true);
    map_->setVisible(false);
}

void StageChangePopUp::ClickRound(Map roundnub) {
    if (context_.record.bestmap < roundnub) return context_.alarm.Alarm("오류!", "이전 라운드를 클리어 해야합니다.");
    // The field is cleared before the map changes, so that no monster of the old round is carried
    // into the new one.
    spawns_.DestroyAllMonster();
    spawns_.changeMap(roundnub);
    CloseStageChangePopUp();
}

}  // namespace ew
