/*
 * Lets a new player choose a nickname in two steps: a check that the name is allowed and free,
 * then a confirmation that stores it. The name that passed the check is remembered, and only that
 * name can be confirmed. After storing, a second panel shows a caution, and closing that panel
 * raises `released`, on which the start-up waits.
 */
#include "app/startup/nickname_pop_up.h"

#include <algorithm>

#include "app/alarm_manager.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "record/run_state.h"

namespace ew {
namespace {

constexpr std::size_t kLongestNickname = 12;
constexpr std::string_view nonickname[] = {"운영자", "엠버완드", "개발자", "운영팀", "테스트", "GM",  "엠버",
                                           "SEX",    "섹스",     "sex",    "gm",     "test",   "TEST"};

// Takes the Latin letters and complete Hangul syllables. Digits, spaces and single Korean letters
// such as ㅋ fall outside these ranges.
bool allowed(const RichText::Letter& letter) {
    const char32_t c = letter.code;
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'가' && c <= U'힣');
}

}  // namespace

// Gives the reason for refusing, or nothing when the name may be used. An empty name passes the
// letter test, which has no letters to fail on, and so reaches its own message.
std::optional<std::string_view> nicknameRefusal(std::string_view name) {
    if (!std::ranges::all_of(RichText::fromPlain(name).letters, allowed))
        return "닉네임에 특수문자, 숫자가 들어갈 수 없습니다!";
    // Compares the whole name and its case, which is why "GM" and "gm" are both listed.
    if (std::ranges::find(nonickname, name) != std::end(nonickname)) return "사용할 수 없는 닉네임입니다!";
    if (name.empty()) return "닉네임을 입력해주세요!";
    return std::nullopt;
}

NickNamePopUp::NickNamePopUp(Context& context, Node& scene)
    : PopUp(context.time, {.title = "닉네임 설정"}), context_(context) {
    body().add(label("마법사의 이름을 지어 주세요", theme::heading));
    body().add(label("한글과 영문으로 12자까지 쓸 수 있습니다.", theme::note));
    body().add(row(10, inputField("NickNamePopUp::nicknameIf", "닉네임", kLongestNickname).grow().into(nicknameIf),
                   button("NickNamePopUp::nicknameCheck", "중복확인", theme::neutral, [this] { nicknameCheck(); })
                       .width(150)
                       .into(checkdupBtn)));
    body().add(row(10,
                   button("NickNamePopUp::againnickname", "다시 입력", theme::quiet, [this] { againnickname(); })
                       .width(200)
                       .into(againBtn_),
                   button("NickNamePopUp::confirmnickname", "확인", theme::confirm, [this] { confirmnickname(); })
                       .width(200)
                       .hidden()
                       .into(confirmBtn))
                   .centred());
    nicknameIf->onSubmit = [this] { nicknameCheck(); };

    // Placed in the scene rather than inside this pop-up, because store() hides this one just
    // before it shows the caution.
    cautionPopUp = &scene.emplace<PopUp>(context.time, Frame{.title = "주의사항"});
    cautionPopUp->body().add(image("icons/alertIcon").size(96));
    cautionPopUp->body().add(
        label("닉네임은 채팅과 랭킹에서 모두에게 보이며, 바꿀 수 없습니다.\n"
              "한 계정은 한 번에 한 기기에서만 접속할 수 있습니다.",
              theme::body));
    cautionPopUp->body().add(
        button("NickNamePopUp::checkCaution", "모험 시작!", theme::confirm, [this] { checkCaution(); }).size(260, 72));
}

void NickNamePopUp::setBusy(bool busy) {
    // The field is locked with the buttons, so the text cannot be edited while the database is
    // being asked.
    for (Control* control : std::initializer_list<Control*>{nicknameIf, checkdupBtn, confirmBtn, againBtn_}) {
        control->enabled = !busy;
    }
}

void NickNamePopUp::nicknameCheck() {
    routines_.start(PressCheck(nicknameIf->text()));
}

Routine NickNamePopUp::PressCheck(std::string text) {
    // Refused names end here, without a database query.
    if (const auto refusal = nicknameRefusal(text)) co_return context_.alarm.Alarm("알림!", std::string(*refusal));

    setBusy(true);
    // There are three outcomes: the query failed, a player holds the name, or nobody does.
    const auto holder = co_await context_.services.database.findChild(Path("UserData"), "usernickname", text);
    setBusy(false);
    if (!holder) co_return context_.alarm.Alarm("오류!", "나중에 다시 시도하세요");
    if (holder->has_value()) co_return yesnickname();
    context_.alarm.Alarm("알림", "사용가능한 닉네임입니다!");
    nownickname = text;
    confirmBtn->setVisible(true);
}

void NickNamePopUp::confirmnickname() {
    // Editing after the check makes the two differ. With "Luna" checked and "Lunar" in the field,
    // the player has to check again.
    if (nownickname.empty() || nicknameIf->text() != nownickname) {
        return context_.alarm.Alarm("알림!", "중복확인을 해주시기 바랍니다.");
    }
    routines_.start(store(nownickname));
}

Routine NickNamePopUp::store(std::string text) {
    // Another player may have taken the name since the check.
    setBusy(true);
    // An error means the write could not be carried out; false means that the name is taken.
    const Result<bool> stored =
        co_await context_.services.database.setUnique(context_.run.node() / "usernickname", text);
    setBusy(false);
    if (!stored) co_return context_.alarm.Alarm("오류!", "나중에 다시 시도하세요");
    if (!*stored) co_return yesnickname();
    context_.alarm.Alarm("완료!", "닉네임이 설정 완료되었습니다!");
    // Set only after the name is stored, and before the caution's button can let the start-up go
    // on.
    context_.run.usernickname = text;
    hide();
    cautionPopUp->show();
}

void NickNamePopUp::againnickname() {
    // Forgetting the checked name matters as much as emptying the field, since confirmnickname()
    // relies on it.
    nownickname.clear();
    nicknameIf->setText("");
    confirmBtn->setVisible(false);
}

void NickNamePopUp::yesnickname() {
    context_.alarm.Alarm("실패!", "닉네임이 이미 있습니다. \r\n다시 시도하세요");
    againnickname();
}

void NickNamePopUp::checkCaution() {
    cautionPopUp->hide();
    released();
}

}  // namespace ew
