/*
 * Lets the player set a number of tickets for each dungeon and swaps them for the reward at once.
 * The count buttons change only the selection and its preview text; the record is first touched
 * when the sweep button is pressed, through `sweepTickets`. After that the sweep is reported, the
 * reward is given and both selections go back to 0. The constructor builds the sections and with
 * them the labels that the other methods write to.
 */
#include "progression/growth/dungeon_get_all_reward.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/reports.h"
#include "app/reward_pop_up.h"
#include "app/system_check.h"
#include "progression/growth/dungeons.h"

namespace ew {
namespace {

// Goes into the operation names of the buttons, as in "DungeonGetAllReward::CoinTicketPlusMinus".
// The entries follow the order of the `Dungeon` values.
constexpr EnumArray<Dungeon, std::string_view> kOperationWords{{"Coin", "Xp"}};
constexpr EnumArray<Dungeon, std::string_view> kReportWords{{"코인", "경험치"}};

}  // namespace

DungeonGetAllReward::DungeonGetAllReward(SceneContext& context)
    : PopUp(context.time, {"던전 소탕", "DungeonGetAllReward::CloseDungeonGetAllRewardPopUp",
                           [this] { CloseDungeonGetAllRewardPopUp(); }}),
      context_(context) {
    body().add(label("티켓 1개마다 도전 가능한 최고 레벨의 보상을 바로 받습니다.", theme::note));
    for (const Dungeon dungeon : allOf<Dungeon>) body().add(section(dungeon));
}

Make<Node> DungeonGetAllReward::section(Dungeon dungeon) {
    const PlayerRecord& record = context_.record;
    const DungeonKind& kind = kDungeonKinds[dungeon];
    // The button's condition keeps this reference, which stays valid because the choices are a
    // member of the pop-up.
    Choice& choice = choices_[dungeon];
    const auto countButton = [&](Count count, std::string_view argument, std::string_view text) {
        return button(call(fmt::format("DungeonGetAllReward::{}TicketPlusMinus", kOperationWords[dungeon]), argument),
                      text, theme::neutral, [this, dungeon, count] { TicketPlusMinus(dungeon, count); })
            .grow();
    };
    // `dungeon` is copied because the parameter is gone when the label is next read; the record
    // and the kind live on outside this call.
    auto title =
        liveLabel([&, dungeon] { return fmt::format("{} Lv.{}", kind.name, highestOpenLevel(record, dungeon)); },
                  theme::heading.left());
    auto held =
        liveLabel([&record, dungeon] { return std::to_string(record.dungeons[dungeon].tickets); }, theme::heading);

    return card(row(8, title.oneLine().grow(), amount(GameObjectManager::pictureOf(kind.ticket), std::move(held), 48)),
                amount(GameObjectManager::pictureOf(kind.prize),
                       label("", theme::body.sized(24)).into(choice.amountText))
                    .centred()
                    .background(theme::well)
                    .height(64),
                row(8, countButton(Count::Min, "Min", "최소"), countButton(Count::Down, "Down", "-1"),
                    countButton(Count::Up, "Up", "+1"), countButton(Count::Max, "Max", "최대"),
                    button(fmt::format("DungeonGetAllReward::On{}AllEarn", kOperationWords[dungeon]), "소탕",
                           theme::spend, [this, dungeon] { OnAllEarn(dungeon); })
                        .enabledIf([&choice] { return choice.selected != 0; })
                        .grow(1.5f)))
        .asColumn(10);
}

void DungeonGetAllReward::OpenDungeonGetAllRewardPopUp() {
    if (!context_.run.canTicketUse) return context_.alarm.Alarm("알림!", "해당기능이 점검중입니다.");
    show();
    Check();
}

// Starts both dungeons from nothing chosen, so that a count from an earlier visit or sweep can't
// be spent by accident. It needs the labels set in `section`.
void DungeonGetAllReward::Check() {
    for (Choice& choice : choices_) {
        choice.selected = 0;
        choice.amountText->setText("개수를 조절해 주세요");
    }
}

void DungeonGetAllReward::TicketPlusMinus(Dungeon dungeon, Count count) {
    // A negative count in the record is taken as no tickets, which keeps the selection at 0 or
    // above.
    const int held = std::max(context_.record.dungeons[dungeon].tickets, 0);
    auto& [selected, amountText] = choices_[dungeon];
    switch (count) {
        case Count::Min: selected = 0; break;
        case Count::Down: selected = std::max(selected - 1, 0); break;
        // Also pulls back a selection that is higher than the tickets now held: 5 chosen with 3
        // held becomes 3.
        case Count::Up: selected = selected < held ? selected + 1 : held; break;
        case Count::Max: selected = held; break;
    }
    amountText->setText(
        fmt::format("{}(티켓 {}개 사용)", GetText(sweepAmount(context_.record, dungeon, selected), 2), selected));
}

void DungeonGetAllReward::OnAllEarn(Dungeon dungeon) {
    if (waitsForDailyReset(context_)) return;
    // Copied, as the report below still needs the number and `Check` clears the selection.
    const int tickets = choices_[dungeon].selected;
    // The tickets are gone from the record once this succeeds, so the report shows what is left,
    // and the reward must be given below.
    const Result<RewardCode> reward = sweepTickets(context_.record, dungeon, tickets);
    if (!reward) return context_.alarm.Alarm("알림!", reward.error());

    context_.reports.SendToDiscord(
        fmt::format("====유저 {} 티켓사용====\r\n유저아이디 : {}\n닉네임 : {}\n티켓 사용 개수 : {}\n보유 개수 : {}",
                    kReportWords[dungeon], context_.run.userid, context_.run.usernickname, tickets,
                    context_.record.dungeons[dungeon].tickets),
        ReportChannel::Sweeps);
    context_.rewards.GiveReward({*reward});
    Check();
}

}  // namespace ew
