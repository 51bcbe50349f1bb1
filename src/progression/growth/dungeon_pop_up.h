#pragma once

#include "app/kit/pop_up.h"
#include "record/catalogue.h"

namespace ew {

class BossEvents;
class DungeonGetAllReward;
class RankingList;
class ShineEffect;
class UserInfoPopUp;

/// The way into the ranking boss, the two dungeons and the promotion. It chooses the fight and takes the ticket; all
/// that follows is the battle's.
class DungeonPopUp : public MenuPopUp {
public:
    DungeonPopUp(SceneContext& context, BossEvents& bosses, DungeonGetAllReward& sweep, UserInfoPopUp& profileCard);

    void OpenDungeonPopUp();
    void CloseDungeonPopUp();

    /// Chooses an open level and asks for confirmation. A locked one is ignored.
    void DungeonClick(Dungeon dungeon, int level);
    /// Enters the level that was chosen last.
    void StartDundeon();
    void StartPromotionDungeon();

private:
    Make<Node> rankingPage(UserInfoPopUp& profileCard);
    Make<Node> dungeonPage(Dungeon dungeon, DungeonGetAllReward& sweep);
    Make<Button> levelRow(Dungeon dungeon, int level);
    Make<Node> promotionPage();
    void addConfirmation();

    void BtnRankingDungeonClick();
    Routine showSeasonClock();
    void BtnPromotionClick();
    void unknownTier();
    void CanCelDundeon() { selectPopUp->hide(); }

    BossEvents& bosses_;
    TabBar* tabs_ = nullptr;

    Label* rankingBestScore = nullptr;
    Label* remainTime = nullptr;
    RankingList* ranking_ = nullptr;
    RoutineId seasonClock_;

    Dungeon chosen_ = Dungeon::Gold;
    PopUp* selectPopUp = nullptr;
    Label* selectPopUptext = nullptr;
    Image* selectPopUpImage = nullptr;
    Image* selectPopUpBtnImage = nullptr;
    Label* ticketTxt = nullptr;

    ShineEffect* NowPromotion = nullptr;
};

}  // namespace ew
