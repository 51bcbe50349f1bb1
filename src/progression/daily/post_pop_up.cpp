#include "progression/daily/post_pop_up.h"

#include "app/alarm_manager.h"
#include "app/fatal_pop_ups.h"
#include "app/game_object_manager.h"
#include "app/pop_up_manager.h"
#include "app/reward_pop_up.h"
#include "app/server_time.h"
#include "platform/engine/log.h"
#include "progression/daily/red_dot_manager.h"
#include "record/record_saver.h"

namespace ew {
namespace {

/// A read that fails stops the game.
Task<Result<Snapshot>> readMailbox(SceneContext& context) {
    Result<Snapshot> presents = co_await context.services.database.read(mailboxOf(context.run));
    if (!presents) context.errorScreen.openprogramErrorPopUp("선물함 목록을 가져오는데 실패했습니다.");
    co_return presents;
}

std::string_view iconOf(std::string_view type) {
    if (type == "coin") return GameObjectManager::coinImg;
    if (type == "ruby") return GameObjectManager::rubyImg;
    return "icons/gift";
}

}  // namespace

Task<bool> GivePresent(SceneContext& context, std::string type, int gaesu, std::string title, std::string nae,
                       int day) {
    const DateTime now = co_await context.serverTime.GetServerDateTime();
    const PresentEntry present{type, gaesu, title, nae, now + std::chrono::days{day}};
    const std::optional<std::string> entry = now.isMin() ? std::nullopt : present.stored();
    if (!entry) co_return false;
    const Result<Snapshot> presents = co_await readMailbox(context);
    if (presents) context.services.database.appendEntry(mailboxOf(context.run), kPresentSeparator, *entry);
    co_return presents.ok();
}

PostPopUp::PostPopUp(SceneContext& context, RedDotManager& badges)
    : PopUp(context.time,
            {"우편함", "PostPopUp::ClosePostPopUp", [this] { ClosePostPopUp(); }, {660, 820}, layer::popUp}),
      context_(context),
      badges_(badges) {
    body().add(scrollList(10).into(_parent));
    body().add(column(12, image("ui/emptyMail").size(260), label("받은 우편이 없습니다.", theme::note.sized(26)))
                   .at(anchor::centre)
                   .into(_none));
}

void PostPopUp::OpenPostPopUp() {
    show();
    context_.popUps.highChat();
    routines_.restart(filling_, GetPost());
}

void PostPopUp::ClosePostPopUp() {
    hide();
    badges_.CheckPost();
    context_.popUps.lowChat();
}

Routine PostPopUp::GetPost() {
    Loading->setVisible(true);
    _none->setVisible(true);
    _parent->destroyChildren();
    mailbox_ = {};

    const DateTime now = co_await context_.serverTime.GetServerDateTime();
    if (now.isMin()) {
        context_.alarm.Alarm("오류!", "선물을 받아오지 못했습니다.");
    } else {
        const Result<Snapshot> presents = co_await readMailbox(context_);
        if (presents && presents->text().empty()) log::debug("선물함이 없음");
        if (presents) mailbox_ = Mailbox::from(presents->text(), now);
    }
    for (const std::string& entry : mailbox_.malformed) log::warning("the present \"{}\" is malformed", entry);
    for (std::size_t row = 0; row < mailbox_.presentList.size(); ++row) _parent->add(PresentPush(row, now));
    _none->setVisible(!mailbox_.hasClaimable());
    Loading->setVisible(false);
}

Make<Node> PostPopUp::PresentPush(std::size_t row, DateTime now) {
    const PresentEntry& present = mailbox_.presentList[row].present;
    return card(tile(image(GameObjectManager::rewardFrame), image(iconOf(present.type)),
                     caption(std::to_string(present.value), 20), 112),
                column(4, label(present.title, theme::heading.sized(24).left()).plain(),
                       label(present.docu, theme::note.left()).plain(),
                       label(timeLeftText(present.expiry - now), theme::note.colored(theme::danger.bottom).left()))
                    .centred()
                    .grow(),
                button(call("Present::GetPresent", static_cast<int>(row)), "받기", theme::confirm, [this, row] {
                    GetPresent(row);
                }).width(108));
}

void PostPopUp::GetPresent(std::size_t row) {
    if (row >= mailbox_.presentList.size()) return;
    const auto& [entry, present] = mailbox_.presentList[row];
    context_.rewards.GiveReward({fmt::format("{}/{}", present.type, present.value)});

    Database& database = context_.services.database;
    const Path stored = mailboxOf(context_.run);
    database.removeEntry(stored, kPresentSeparator, entry);
    for (const std::string& expired : mailbox_.expired) database.removeEntry(stored, kPresentSeparator, expired);
    context_.saver.Save();
    OpenPostPopUp();
}

}  // namespace ew
