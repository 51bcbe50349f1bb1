#pragma once

// The gifts that a start of the game can bring.

#include "app/kit/pop_up.h"

namespace ew {

class RedDotManager;

/// The welcome gift, once for each account.
class NewUserRewardPopUp : public PopUp {
public:
    NewUserRewardPopUp(SceneContext& context, RedDotManager& badges);

    void OpenNewUserRewardPopUp();
    void CloseNewUserRewardPopUp() { hide(); }
    void GetRewardBtn();

private:
    void CheckReward();

    SceneContext& context_;
    RedDotManager& badges_;
    Button* getRewardBtn = nullptr;
    Label* getRewardText_ = nullptr;
};

/// Gold and experience for the time away.
class OfflinePresentPopUp : public PopUp {
public:
    explicit OfflinePresentPopUp(Context& context);

    /// Pays, and shows what. The caller saves in the same frame.
    void OpenOfflinePresentPopUp();
    void CloseOfflinePresentPopUp() { hide(); }

private:
    void GiveReward();

    Context& context_;
    Label* away_ = nullptr;
    Label* gold_ = nullptr;
    Label* experience_ = nullptr;
};

/// The bonus for a full board of the previous season.
class AttandanceFinishedPopUp : public PopUp {
public:
    explicit AttandanceFinishedPopUp(SceneContext& context);

    /// Pays, saves, and opens; only once the loading has found the bonus due.
    void OpenAttandanceFinishedPopUp();
    void CloseAttandanceFinishedPopUp() { hide(); }

private:
    SceneContext& context_;
};

}  // namespace ew
