/*
 * Lists the presents waiting in the mailbox and claims them one at a time. Opening starts a
 * routine that asks for the server's time, reads the stored value and builds mailbox_ and the rows
 * from it. A row's button knows only its index in mailbox_, so a claim, which shifts the indexes,
 * opens the panel again to rebuild both. Closing refreshes the badge.
 */
#include "progression/daily/post_pop_up.h"

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/pop_up_manager.h"
#include "app/reward_pop_up.h"
#include "app/server_time.h"
#include "app/system_check.h"
#include "platform/engine/log.h"
#include "progression/daily/red_dot_manager.h"

namespace ew {
namespace {

// Types other than coin and ruby share the gift icon.
std::string_view iconOf(std::string_view type) {
    if (type == "coin") return GameObjectManager::coinImg;
    if (type == "ruby") return GameObjectManager::rubyImg;
    return "icons/gift";
}

}  // namespace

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
    // Restarted under one id, because a claim or a new opening can come while an earlier filling
    // still waits, and two of them would add their rows to the same list.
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
    // Emptied together with the rows, before the first wait: an old index then finds no present,
    // and a failed read leaves the panel empty.
    mailbox_ = {};

    const DateTime now = co_await context_.serverTime.GetServerDateTime();
    // The minimum time stands for a failed request. Without the server's clock no expiry can be
    // judged, so the mailbox is not read.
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

// The time left is worked out once, from the `now` of this filling, and does not count down while
// the panel stays open.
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
    // Guards only the look-up for the ticket check; claimPresent tests the row again. A present
    // that pays tickets is held back while the daily reset is pending, and stays in the mailbox.
    if (row < mailbox_.presentList.size()) {
        const PresentEntry& present = mailbox_.presentList[row].present;
        if (paysTickets({present.reward()}) && waitsForDailyReset(context_)) return;
    }
    std::optional<Granted> paid =
        claimPresent(mailbox_, row, context_.balances, context_.services.database, context_.run, context_.saver);
    if (!paid) return;
    context_.rewards.showPaid(std::move(*paid));
    OpenPostPopUp();
}

}  // namespace ew
