#pragma once

#include "app/kit/pop_up.h"
#include "record/numbers.h"
#include "social/ranking_list.h"

namespace ew {

/// The season board and the experience board, one tab each.
class RankingPopUp : public MenuPopUp {
public:
    RankingPopUp(SceneContext& context, UserInfoPopUp& card);

    void OpenRankingPopUp();
    void CloseRankingPopUp() { closeMenu(); }

private:
    void openTab(Board board);

    TabBar* tabs_ = nullptr;
    RankingList* list_ = nullptr;
};

/// The result of a run against the ranking boss.
class RankingOverPopUp : public PopUp {
public:
    explicit RankingOverPopUp(Context& context);

    /// A new record becomes the best score, which the next save stores.
    void OpenRankingOverPopUp(const BigInt& nowUserRankingDamage);
    void CloseRankingOverPopUp() { hide(); }

private:
    PlayerRecord& record_;
    Node* _newRecordGO = nullptr;
    Label* _RecordTxt = nullptr;
};

/// The reward for the final rank of the first season.
class SeasonRankedFinishedPopUp : public PopUp {
public:
    explicit SeasonRankedFinishedPopUp(SceneContext& context);

    /// Pays and opens only for a player who has a final rank and was not paid yet.
    void OpenSeasonRankedFinishedPopUp() { routines_.start(payOnce()); }
    void CloseSeasonRankedFinishedPopUp() { hide(); }

private:
    Routine payOnce();

    SceneContext& context_;
    Label* DescriptionText = nullptr;
    Label* RewardText = nullptr;
};

}  // namespace ew
