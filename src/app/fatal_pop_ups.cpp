/*
 * Builds two pop-ups on the fatal layer, each with a button that fires the context's quit signal.
 * Once built they wait to be opened: the error screen then sets the game speed to zero and reports
 * its text, while the other starts a countdown that ends in the same signal.
 */
#include "app/fatal_pop_ups.h"

#include "app/reports.h"

namespace ew {
namespace {

Make<Button> quitButton(std::string_view name, Context& context) {
    return button(name, "게임 종료", theme::danger, [&context] { context.quit(); }).size(260, 72).margin({0, 8, 0, 0});
}

}  // namespace

programErrorPopUp::programErrorPopUp(Context& context)
    : PopUp(context.time, {.title = "오류", .order = layer::fatal}), context_(context) {
    body().add(image("icons/alertIcon").size(110));
    body().add(label("", theme::body.sized(24)).plain().into(errorCode_));
    body().add(quitButton("programErrorPopUp::gameStop", context));
}

void programErrorPopUp::openprogramErrorPopUp(const std::string& errorCode) {
    show();
    context_.run.gameSpeed = 0;
    errorCode_->setText(errorCode);
    // Runs on every call, so opening the screen again sends another report and replaces the text.
    context_.reports.SendToDiscord(context_.run.userid + "\r\n" + errorCode, ReportChannel::Errors);
}

DupPopUp::DupPopUp(Context& context)
    : PopUp(context.time, {.title = "중복 접속", .order = layer::fatal}), context_(context) {
    body().add(image("icons/alertIcon").size(110));
    body().add(label("다른 기기에서 같은 계정으로 접속했습니다.\n이 기기의 진행은 더 이상 저장되지 않습니다.",
                     theme::body.sized(24)));
    body().add(label("", theme::heading.colored(theme::danger.bottom)).into(autoquittext));
    body().add(quitButton("DupPopUp::gameStop", context));
}

void DupPopUp::openDupPopUp() {
    show();
    routines_.start(autoQuit());
}

Routine DupPopUp::autoQuit() {
    // Steps by ten seconds down to 10, then by one: the label reads 30, 20, 10, 9 and on to 1, 30
    // seconds in all.
    for (int left = 30; left > 0;) {
        autoquittext->setText(fmt::format("{}초후 자동으로 게임이 종료됩니다.", left));
        const int step = left > 10 ? 10 : 1;
        co_await seconds(static_cast<float>(step));
        left -= step;
    }
    context_.quit();
}

}  // namespace ew
