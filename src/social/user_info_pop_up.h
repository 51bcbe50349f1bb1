#pragma once

#include <optional>
#include <string>

#include "app/kit/pop_up.h"

namespace ew {

class Rig;
class ShineEffect;
class UserReportPopUp;
struct Profile;

/// Any player's profile card, as that player's game last saved it.
class UserInfoPopUp : public PopUp {
public:
    UserInfoPopUp(Context& context, UserReportPopUp& reportForm);

    /// Without an id, or without a readable record under it, there is an alert in place of the card.
    void UserInfoShow(const std::optional<std::string>& userid);
    void UserPopUpClose() { hide(); }

private:
    Make<Node> portrait();
    Make<Node> facts();

    Routine load();
    void fill(const Profile& profile);
    void alertUnknownPlayer();
    void ClickBanUser();
    void ClickUserReport();

    Context& context_;
    UserReportPopUp& reportForm_;
    std::string userSeeId;
    std::string userSeeNickname;
    RoutineId loading_;

    Node* contents_ = nullptr;
    Label* userNickNameTxt = nullptr;
    Label* userBasePowerTxt = nullptr;  ///< Shows the best ranking score.
    Label* userLevelTxt = nullptr;
    Label* _bestRoundTxt = nullptr;
    Label* _tierNameTxt = nullptr;
    Label* _weaponUpgradeInfotxt = nullptr;
    ShineEffect* _tierImg = nullptr;
    Image* _weaponClassImg = nullptr;
    Image* _weaponImg = nullptr;
    Rig* character = nullptr;
};

}  // namespace ew
