/*
 * Shows the operators' notices in a pop-up as rows that unfold when tapped, with a button to the
 * community page. Each opening restarts getValue, which empties the list, reads the board from the
 * database and adds one row for each entry that readNotices returns. A failed read opens the error
 * screen and leaves the list empty.
 */
#include "social/notice_pop_up.h"

#include "app/fatal_pop_ups.h"
#include "platform/engine/log.h"
#include "platform/services/database.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "social/notices.h"

namespace ew {
namespace {

constexpr float kFoldedHeight = 80;
constexpr float kOpenHeight = 400;
constexpr float kPointsDown = 90;

std::string_view iconOf(NoticeEntry::Kind kind) {
    if (kind == NoticeEntry::Kind::Alert) return "icons/alertIcon";
    return kind == NoticeEntry::Kind::Event ? "icons/eventIcon" : "menu/notice";
}

/// One notice's row. A tap on its heading folds the body open and shut.
class Notice_Arrow_Click : public Node {
public:
    Notice_Arrow_Click(const NoticeEntry& notice, int index) {
        background = theme::card;
        // The folded row is exactly as high as its heading, so the two must keep using the same
        // constant.
        editLayout() = {.size = {kAuto, kFoldedHeight}, .flow = Flow::Column};
        auto title = label(notice.title, theme::body.sized(24).left()).grow();
        title->truncates = true;
        add(tapArea(call("Notice_Arrow_Click::Onclick", index), [this] { Onclick(); })
                .height(kFoldedHeight)
                .padding(16, 6)
                .asRow(12)
                .add(image(iconOf(notice.kind)).size(52), std::move(title),
                     image("icons/arrow").size(40).into(arrow_)));
        arrow_->rotation = kPointsDown;
        add(make<ScrollList>()
                .add(label(notice.body, theme::body.left()))
                .background(theme::well)
                .padding(18, 14)
                .margin({12, 0, 12, 12})
                .grow()
                .hidden()
                .into(body_));
    }

private:
    void Onclick() {
        // The body's visibility is the only record of whether the row is open. Opening raises the
        // height from 80 to 400, which leaves 320 for the body and its margin.
        const bool opens = !body_->visible();
        body_->setVisible(opens);
        editLayout().size.y = opens ? kOpenHeight : kFoldedHeight;
        arrow_->rotation = opens ? -kPointsDown : kPointsDown;
    }

    Node* arrow_ = nullptr;
    Node* body_ = nullptr;
};

}  // namespace

NoticePopUp::NoticePopUp(SceneContext& context)
    : PopUp(context.time, {"공지사항", "NoticePopUp::CloseNoticePopUp", [this] { CloseNoticePopUp(); }, {684, 660}}),
      context_(context) {
    // noticeParent is still null at this point and is filled by the next add, so the lambda reads
    // the member through this when it runs instead of capturing its value.
    body().add(
        watermark("menu/notice").at(anchor::centre).shownIf([this] { return noticeParent->children().size() <= 1; }));
    body().add(scrollList(8).into(noticeParent));
    body().add(buttonBox("NoticePopUp::goDiscord", theme::neutral, [this] {
                   goDiscord();
               }).add(image("menu/chat").size(40), caption("커뮤니티 바로가기")));
}

void NoticePopUp::OpenNoticePopUp() {
    show();
    // Restarting under the same id replaces a load left from an earlier opening, so two loads do
    // not both fill the list.
    routines_.restart(loading_, getValue());
}

Routine NoticePopUp::getValue() {
    Loading->setVisible(true);
    // Old rows go before the wait, so they are not on show while the new board loads.
    noticeParent->destroyChildren();
    noticeParent->scrollTo(0);
    const Result<Snapshot> board = co_await context_.services.database.read(Path("GameData/notice"));
    // Hidden before the result is examined, so the failure path cannot leave the indicator on.
    Loading->setVisible(false);
    if (!board) {
        context_.errorScreen.openprogramErrorPopUp("공지를  가져오는데 실패했습니다.");
        co_return;
    }
    if (!board->exists()) log::debug("없음");
    int index = 0;
    // The index counts the rows shown, not the database keys: a malformed entry that was left out
    // takes no number.
    for (const NoticeEntry& notice : readNotices(*board)) noticeParent->emplace<Notice_Arrow_Click>(notice, index++);
}

void NoticePopUp::goDiscord() {
    context_.services.device.openAddress(context_.services.settings.communityLink);
}

}  // namespace ew
