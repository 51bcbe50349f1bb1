/*
 * Collects what a player types in two forms, one about another player and one for general
 * inquiries, and sends it to the operators as one formatted text. Both forms build their message
 * first and then wait on the shared submit(), which handles the overlay and the alert and returns
 * whether the message arrived. Each form decides from that result what happens next: the player
 * report closes, while the inquiry stays open with its fields locked.
 */
#include "social/report_pop_ups.h"

#include "app/alarm_manager.h"
#include "app/pop_up_manager.h"
#include "app/reports.h"
#include "app/settings_pop_up.h"

namespace ew {
namespace {

constexpr std::size_t kLongestAddress = 254;
constexpr std::size_t kLongestText = 1000;

Make<InputField> textArea(std::string_view name, std::string_view placeholder) {
    return inputField(name, placeholder, kLongestText).height(260).with([](InputField& made) {
        made.multiline = true;
    });
}

Make<Node> titled(std::string_view title, Make<InputField> field) {
    return column(4, label(title, theme::note.sized(20).left()).margin({8, 0, 0, 0}), std::move(field));
}

}  // namespace

// The text comes in by value, so the routine holds its own copy while it waits. The overlay goes
// before either alert appears.
Task<bool> OperatorForm::submit(std::string message, ReportChannel channel, std::string thanks) {
    Loading->setVisible(true);
    const Result<> sent = co_await context_.reports.SendToDiscord(message, channel);
    Loading->setVisible(false);
    if (sent) {
        context_.alarm.Alarm("알림!", thanks);
    } else {
        context_.alarm.Alarm("오류!", "나중에 다시 시도하세요");
    }
    co_return sent.ok();
}

UserReportPopUp::UserReportPopUp(Context& context)
    : OperatorForm(context,
                   {"유저 신고", "UserReportPopUp::CloceUserReportPopUp", [this] { CloceUserReportPopUp(); }}) {
    // The sentence contains a nickname of unknown length, so the label has a fixed height and cuts
    // off what does not fit.
    body().add(label("", theme::body.sized(24)).plain().height(64).into(userNicknameTitleTxt)).truncates = true;
    body().add(textArea("UserReportPopUp::userReportInputField", "신고 사유").into(userReportInputField));
    body().add(button("UserReportPopUp::SendUserReport", "신고하기", theme::danger,
                      [this] { routines_.start(SendUserReport()); }));
}

void UserReportPopUp::OpenUserReportPopUp(const std::string& userid, const std::string& nickname) {
    show();
    userNicknameTitleTxt->setText(nickname + "님을 신고하려는 이유가 무엇입니까?");
    // Kept for SendUserReport, which has no other source for the reported id.
    getUserid = userid;
}

void UserReportPopUp::CloceUserReportPopUp() {
    // Cleared on closing, so that a reason written about one player does not show up in a report
    // on the next.
    userReportInputField->setText("");
    hide();
}

Routine UserReportPopUp::SendUserReport() {
    const std::string reason = userReportInputField->text();
    if (reason.empty()) {
        context_.alarm.Alarm("알림!", "신고 사유를 입력해주세요.");
        co_return;
    }
    // The message is complete before the wait, so later changes to the field or to getUserid do
    // not reach it.
    const std::string report =
        fmt::format("신고자: {}\n신고당한 유저: {}\n신고 사유: {}", context_.run.userid, getUserid, reason);
    const bool arrived = co_await submit(report, ReportChannel::Players,
                                         "신고가 접수되었습니다. 24시간 내에 처리될 예정입니다. 감사합니다.");
    // After a failure the form stays open with the reason still in it, ready for another try.
    if (arrived) CloceUserReportPopUp();
}

ReportPopUp::ReportPopUp(SceneContext& context, SettingPopUpManager& settings)
    : OperatorForm(context,
                   {"문의하기", "ReportPopUp::ReportClose", [this] { ReportClose(); }, {640, kAuto}, layer::popUp}),
      popUps_(context.popUps),
      settings_(settings) {
    body().add(titled("유저 아이디", inputField("ReportPopUp::userId", "", kLongestAddress).into(userId)));
    body().add(
        titled("이메일", inputField("ReportPopUp::userEmail", "답변 받을 주소", kLongestAddress).into(userEmail)));
    body().add(titled("문의 내용",
                      textArea("ReportPopUp::userReportInputField", "내용을 입력하세요").into(userReportInputField)));
    body().add(button("ReportPopUp::SendReport", "보내기", theme::confirm, [this] { routines_.start(SendReport()); }));
    // So that nobody writes in another player's name.
    userId->enabled = false;
}

// Swaps the settings for this form and raises the chat; ReportClose reverses both, so the two
// calls belong together.
void ReportPopUp::ReportOpen() {
    settings_.CloseSettingPopUpp();
    show();
    popUps_.highChat();
    userId->setText(context_.run.userid);
    // An inquiry that arrived earlier left the fields locked, and they must open again for a new
    // one.
    setEditable(true);
}

void ReportPopUp::ReportClose() {
    hide();
    popUps_.lowChat();
    settings_.OpenSettingPopUpp();
}

Routine ReportPopUp::SendReport() {
    // The text is gathered before the fields are locked, and it is this copy that is sent.
    const std::string inquiry = fmt::format("유저 아이디: {}\n유저 이메일: {}\n문의 내용: {}", userId->text(),
                                            userEmail->text(), userReportInputField->text());
    setEditable(false);
    const bool arrived =
        co_await submit(inquiry, ReportChannel::Inquiries, "문의가 접수되었습니다. 24시간 내에 처리될 예정입니다.");
    // Stays locked once the inquiry has arrived, so the sent text cannot be edited; a failure
    // unlocks it for a retry. The lock lasts until the next ReportOpen.
    setEditable(!arrived);
}

void ReportPopUp::setEditable(bool editable) {
    // Leaves userId out on purpose: it stays disabled whatever the state of the form.
    userEmail->enabled = userReportInputField->enabled = editable;
}

}  // namespace ew
