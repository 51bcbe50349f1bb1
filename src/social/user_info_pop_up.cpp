/*
 * Shows the profile card of any player, given an id. UserInfoShow checks the id and starts load(),
 * which hides the contents, has readCard fetch the few keys needed, lets readProfile interpret
 * them, and passes the result to fill(). The id and nickname are kept as members, because the
 * block and report buttons act later on whoever the card shows. An unusable id or record ends in
 * the same alert.
 */
#include "social/user_info_pop_up.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/shine_effect.h"
#include "platform/engine/rig.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "record/run_state.h"
#include "social/foreign_text.h"
#include "social/player_id.h"
#include "social/profile.h"
#include "social/report_pop_ups.h"

namespace ew {
namespace {

// Takes the pointer by reference and sets it to the new value label, so that fill() can write
// there later.
Make<Node> fact(std::string_view name, Label*& value) {
    return card(
               column(2, label(name, theme::note.left()), foreignText("", theme::heading.left()).height(36).into(value))
                   .centred()
                   .grow())
        .padding(18, 6)
        .grow();
}

/// Only the keys that a card shows: another player's whole record can be far larger than a card.
Task<std::optional<Snapshot>> readCard(Database& database, Path node) {
    // Rebuilds a partial copy of the player's node, with the same nesting, so that readProfile can
    // treat it like the whole one.
    nlohmann::json card = nlohmann::json::object();
    // Returns false only when the read failed. A key that does not exist is merely left out, and
    // readProfile judges that. The key becomes a JSON pointer: "skin/nowSkin" turns into
    // "/skin/nowSkin" and lands in a nested object.
    const auto take = [&](std::string_view key, const Result<Snapshot>& value) {
        if (value && value->exists()) card[nlohmann::json::json_pointer('/' + std::string(key))] = value->json();
        return static_cast<bool>(value);
    };
    std::vector<Reply<Snapshot>> replies;
    // All reads are started before the wait, so the card takes about as long as the slowest one
    // rather than the sum. The replies keep the order of kCardKeys, which lets the loop below pair
    // them by index.
    for (const std::string_view key : kCardKeys) replies.push_back(database.read(node / key));
    co_await Until([&] { return std::ranges::all_of(replies, &Reply<Snapshot>::ready); });
    for (std::size_t key = 0; key < kCardKeys.size(); ++key) {
        if (!take(kCardKeys[key], replies[key].get())) co_return std::nullopt;
    }
    // The upgrade key depends on the equipped weapon, so this read cannot join the others and has
    // to follow them.
    const std::string upgradeKey = upgradeKeyOf(*Snapshot::fromJson(card) / "getnowequip");
    if (!take(upgradeKey, co_await database.read(node / upgradeKey))) co_return std::nullopt;
    co_return *Snapshot::fromJson(card);
}

}  // namespace

UserInfoPopUp::UserInfoPopUp(Context& context, UserReportPopUp& reportForm)
    : PopUp(context.time, {"", "UserInfoPopUp::UserPopUpClose", [this] { UserPopUpClose(); }}),
      context_(context),
      reportForm_(reportForm) {
    // The title will carry the nickname of another player, which can be too long for it.
    title().plain = title().truncates = true;
    auto identity = card(make<ShineEffect>().size(88).into(_tierImg),
                         column(2, foreignText("", theme::heading.sized(32).left()).height(42).into(userNickNameTxt),
                                label("", theme::note.sized(22).left()).height(28).into(_tierNameTxt))
                             .centred()
                             .grow(),
                         tile(image().into(_weaponClassImg), image().into(_weaponImg),
                              foreignText("", theme::onField.sized(22)).into(_weaponUpgradeInfotxt), 96));
    body().add(column(12, identity.background(theme::goldCard), row(12, portrait(), facts()).height(310),
                      grid(2, 12,
                           buttonBox("UserInfoPopUp::ClickBanUser", theme::neutral, [this] { ClickBanUser(); })
                               .add(image("icons/block").size(40), caption("차단하기")),
                           buttonBox("UserInfoPopUp::ClickUserReport", theme::danger, [this] { ClickUserReport(); })
                               .add(image("icons/report").size(40), caption("신고하기"))))
                   .into(contents_));
}

Make<Node> UserInfoPopUp::portrait() {
    auto figure = make<Rig>("Character").at(anchor::bottom, {-16, -40}).into(character);
    // The pointer is valid here because into() has already set it, although the figure joins the
    // window only below.
    character->zoom = 1.45f;
    character->time = TimeBase::Real;
    return stack(std::move(figure)).background(theme::plate).width(290);
}

Make<Node> UserInfoPopUp::facts() {
    return column(10, fact("레벨", userLevelTxt), fact("최고 라운드", _bestRoundTxt),
                  fact("랭킹전 최고 기록", userBasePowerTxt))
        .grow();
}

void UserInfoPopUp::UserInfoShow(const std::optional<std::string>& userid) {
    // An id can be present and still have nothing left after cleaning; that would give no usable
    // path, so it is refused before the window opens.
    if (!userid || cleanId(*userid).empty()) return alertUnknownPlayer();
    userSeeId = *userid;
    show();
    // Opening a second card drops the load of the first, so a slow answer cannot fill the card
    // with the wrong player.
    routines_.restart(loading_, load());
}

Routine UserInfoPopUp::load() {
    title().setText("프로필");
    // Hides the widgets, which still hold the values of the last player, until fill() has replaced
    // them all.
    contents_->opacity = 0;
    Loading->setVisible(true);
    // The path uses the cleaned id, while userSeeId keeps the id as it was given for the buttons.
    const Path node = Path("UserData").child(cleanId(userSeeId));
    const std::optional<Snapshot> card = co_await readCard(context_.services.database, node);
    const std::optional<Profile> profile = card ? readProfile(*card) : std::nullopt;
    // Both a failed read and an unreadable record arrive here as an empty profile.
    if (!profile) {
        UserPopUpClose();
        alertUnknownPlayer();
        co_return;
    }
    fill(*profile);
    contents_->opacity = 1;
    Loading->setVisible(false);
}

void UserInfoPopUp::fill(const Profile& profile) {
    // Kept for ClickUserReport, which passes it to the report form.
    userSeeNickname = profile.nickname;
    title().setText(profile.nickname + "님의 프로필");
    userNickNameTxt->setText(profile.nickname);
    userBasePowerTxt->setText(GetText(profile.bestScore, 2));
    userLevelTxt->setText(fmt::format("{}LV", context_.curve.GetLevel(profile.xp)));
    _bestRoundTxt->setText(fmt::format("{}라운드", profile.bestmap));
    // As a ranking row shows it, and never as the tier of the card shown before.
    const int tier = shownTier(profile.tier);
    _tierImg->showTier(tier);
    _tierNameTxt->setText(std::string(tierOf(tier).name));

    _weaponClassImg->setPicture(GameObjectManager::frameOf(gradeOf(profile.weapon)));
    _weaponImg->setPicture(GameObjectManager::pictureOf(profile.weapon));
    _weaponUpgradeInfotxt->setText(fmt::format("+{}", profile.weaponUpgrade));
    character->setSkins(profile.skins());
    // Only an alert: the rest of the card is still shown.
    if (profile.unknownCostume) context_.alarm.Alarm("오류!", "스킨이 존재하지 않습니다.");
}

void UserInfoPopUp::alertUnknownPlayer() {
    context_.alarm.Alarm("알림!", "해당 유저의 정보를 알 수 없습니다!");
}

void UserInfoPopUp::ClickBanUser() {
    AlarmManager& alarm = context_.alarm;
    // block() does the checks and the change to the record; the switch only words its answer.
    switch (block(context_.record, context_.run.userid, userSeeId)) {
        case BlockOutcome::Oneself: return alarm.Alarm("알림!", "자기 자신을 차단할 수 없습니다!");
        case BlockOutcome::AlreadyBlocked: return alarm.Alarm("알림!", "이미 차단된 유저입니다.");
        case BlockOutcome::Blocked: return alarm.Alarm("유저 차단완료!", "더 이상 해당 유저의 채팅을 보지 않습니다.");
    }
}

void UserInfoPopUp::ClickUserReport() {
    // Compares through samePlayer rather than as plain strings, since the id on the card is kept
    // uncleaned.
    if (samePlayer(userSeeId, context_.run.userid)) {
        return context_.alarm.Alarm("알림!", "자기 자신을 신고할 수 없습니다!");
    }
    reportForm_.OpenUserReportPopUp(userSeeId, userSeeNickname);
}

}  // namespace ew
