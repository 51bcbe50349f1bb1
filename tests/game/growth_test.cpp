/*
 * Plays the menus in which a player grows: upgrades, relics, skills, the map, dungeons,
 * promotions, ticket sweeps, guide missions and achievements. A test starts from chosen record
 * keys, taps controls by name, and compares texts, alerts and balances with figures worked out
 * beforehand. Alerts are handed out once, so a test that reads them also clears them for its next
 * check. Where fights would disturb the balances, the start puts the player in a round too hard to
 * win; where a fight must be won, it gives them enormous power instead. Values read with stored()
 * are looked at after close().
 */
#include "game/game_scene.h"
#include "support/play.h"

namespace ew {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Play with what the growth tests share: alerts without the noise of levelling, a start without
// kills, and the wait for a reward.
class GrowthPlay : public Play {
protected:
    /// The texts of the alerts since the last call, without those of the levels that the battle gains meanwhile.
    std::vector<std::string> said() {
        std::vector<std::string> lines;
        // Reading empties the list, so the level-up alerts skipped here are gone for later calls
        // too.
        for (const auto& [title, text] : alerts()) {
            if (title != "레벨업!") lines.push_back(text);
        }
        return lines;
    }

    /// Too weak to kill anything, so the balances change only by what the test does.
    void startInAHardRound(RecordKeys keys) {
        // Both keys name the same round, so the player stands in it and has also reached it.
        keys.insert(keys.end(), {{"nowmap", "SnowMountainRound1"}, {"bestmap", "SnowMountainRound1"}});
        startWith(keys);
    }

    void collectReward() {
        // The reward may come at the end of a whole dungeon fight, hence the long limit; a sweep
        // or a mission gives it sooner.
        waitUntil([this] { return canTap("RewardPopUp::Close"); }, 40);
        wait(0.5);
        tap("RewardPopUp::Close");
    }
};

TEST_F(GrowthPlay, ATapBuysOneStepAndAHoldBuysUntilTheGoldRunsOut) {
    // The prices of four steps, 100, 116, 138 and 172, and 5 coins that buy nothing. The tap pays
    // 100 and reaches level 2, where the next step costs 116.
    startInAHardRound({{"coins", std::to_string(100 + 116 + 138 + 172 + 5)}});
    tap("OpenUpgradePopUp");
    tap("OnBaseUpgradePointerDown");
    wait(0.2);
    EXPECT_THAT(texts(), IsSupersetOf({"Lv.2", "Lv.3", "116"}));

    // The hold buys the other three steps and reaches level 5. It must then stop by itself: the
    // shortage is told once, though the button is still held.
    hold(1, "OnBaseUpgradePointerDown");
    EXPECT_THAT(said(), ElementsAre("업그레이드 비용이 부족합니다."));
    EXPECT_THAT(overflows(), IsEmpty());
    close();
    EXPECT_EQ(stored("playerBasePowerLevel"), "5");
    EXPECT_EQ(stored("coins"), "5");
}

TEST_F(GrowthPlay, AFullCriticalUnlocksTheNextAndMovesBelowIt) {
    // One step of 0.1 short of full, so the hold fills the 2x chance at once and then meets the
    // limit.
    startInAHardRound({{"coins", "99999999999"}, {"player2XCriticalPercent", 99.9f}});
    tap("OpenUpgradePopUp");
    EXPECT_FALSE(canTap("On4XCriticalPointerDown"));

    hold(0.5, "On2XCriticalPointerDown");
    EXPECT_THAT(said(), ElementsAre("최대 레벨에 도달했습니다.."));
    tap("On4XCriticalPointerDown");
    EXPECT_EQ(record().criticalPercent[Critical::x4], 0.1f);
    // Unlocking goes one link at a time: 4x is at 0.1 and not full, so 8x stays shut.
    EXPECT_FALSE(canTap("On8XCriticalPointerDown"));
    // Kept in one vector, because the two find results can be compared only as iterators into the
    // same one.
    const std::vector<std::string> shown = texts();
    EXPECT_LT(std::ranges::find(shown, "64배 치명타 확률"), std::ranges::find(shown, "2배 치명타 확률"));
}

TEST_F(GrowthPlay, AHeldRelicGoesOnThroughFailuresUntilItsCopiesAreGone) {
    // At level 401 a try succeeds with a chance of 1%, and a failed one still uses up a copy.
    // Three copies thus give three failures, and the fourth try finds none left.
    startWith(
        {{"Relics/Level/AttackPower", 401}, {"Relics/Count/AttackPower", 3}, {"Relics/Count/DungeonDuration", 9}});
    tap("OpenUpgradePopUp");
    tap("OpenUpgrade2");
    EXPECT_THAT(texts(), IsSupersetOf({"0.01%", "0.002%", "40%", "40.1%", "강화성공 확률 1%", "3/1"}));
    hold(1, "OnrelicsfinalPowerUpgradePointerDown");
    EXPECT_THAT(said(), ElementsAre("강화에 실패했습니다.", "강화에 실패했습니다.", "강화에 실패했습니다.",
                                    "유물이 부족하여 강화에 실패했습니다."));

    // A relic at a low level, held in the same way, climbs without such failures.
    hold(1, "OnrelicsDungeonDurationUpgradePointerDown");
    EXPECT_THAT(texts(), IsSupersetOf({"Lv.10", "30초", "31초"}));
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(GrowthPlay, TheDamageTableMultipliesPowerWeaponAndLevel) {
    startInAHardRound({{"playerBasePowerLevel", "12345"}, {"equipment/normalCane/UPGRADE", "19"}});
    wait(10);
    tap("OpenUpgradePopUp");
    tap("OpenUpgrade3");
    // Numbers are grouped by 만, 10,000. 3만7035 is three times the power of 12,345, and the two
    // larger figures are 2 and 64 times 37,035: 74,070 and 2,370,240.
    EXPECT_THAT(texts(), IsSupersetOf({"1만2345", "2.2X", "3만7035", "7만4070", "237만240"}));
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(GrowthPlay, SkillsAreLearntLevelledAndEquippedFromTheBook) {
    // Fireball has copies but is not learnt, Firewall is at its top level, and Rounded and Slash
    // are ready to equip. Teleport is left out, so it has neither level nor copies.
    startWith({{"Skills/Count/skillFireballCount", 2},
               {"Skills/skillFirewallLevel", 50},
               {"Skills/Count/skillFirewallCount", 1},
               {"Skills/skillRoundedLevel", 1},
               {"Skills/skillSlashLevel", 1}});
    tap("OpenSkillPopUp");
    EXPECT_FALSE(canTap("BtnEquip(Fireball)"));
    tap("BtnUpgrade(Teleport)");
    tap("BtnUpgrade(Firewall)");
    EXPECT_THAT(said(), ElementsAre("스킬 개수가 부족하여 업그레이드 할 수 없습니다.",
                                    "스킬을 더이상 업그레이드 할 수 없습니다."));
    // Learning takes one of the two copies, which leaves level 1 and one copy.
    tap("BtnUpgrade(Fireball)");
    EXPECT_THAT(texts(), IsSupersetOf({"화염구 Lv.1 (보유개수 : 1)", "화염장막 Lv.50 (보유개수 : 1)", "잠김", "0/1"}));

    // The second tap on Rounded takes it off and frees the middle of three slots. Fireball goes
    // into that gap, not to the end, as the stored order shows.
    for (const std::string skill : {"Firewall", "Rounded", "Slash", "Rounded", "Fireball"})
        tap("BtnEquip(" + skill + ")");
    EXPECT_THAT(texts(), Contains("장착해제").Times(3));
    EXPECT_THAT(overflows(), IsEmpty());
    close();
    EXPECT_EQ(stored("Skills/SkillEquip"), "skillFirewall/skillFireball/skillSlash");
}

TEST_F(GrowthPlay, TheMapLeadsToRoundsAlreadyReachedAndNoFurther) {
    // This best round is number 16, so 16 can be entered, while 17 and the whole of stage 2 are
    // refused.
    startWith({{"bestmap", "Curseforest1Round1"}});
    tap("OpenStageChangePopUp");
    EXPECT_THAT(overflows(), IsEmpty());
    tap("ClickStage(2)");
    tap("ClickStage(1)");
    tap("ClickRound(17)");
    EXPECT_THAT(said(), ElementsAre("이전 스테이지를 클리어 해야합니다.", "이전 라운드를 클리어 해야합니다."));
    EXPECT_EQ(record().nowmap, 1);

    tap("ClickRound(16)");
    EXPECT_THAT(texts(), IsSupersetOf({"16라운드", "저주받은 숲"}));
    // With the last round reached, stage 13 opens and its round 258 is the end of the map.
    record().bestmap = kLastRound;
    tap("OpenStageChangePopUp");
    tap("ClickStage(13)");
    EXPECT_THAT(overflows(), IsEmpty());
    tap("ClickRound(258)");
    EXPECT_EQ(record().nowmap, kLastRound);
}

TEST_F(GrowthPlay, EachDungeonTakesATicketAndAClearOpensItsNextLevel) {
    // Enough power to win each first level within the wait of collectReward.
    startWith({{"playerBasePowerLevel", "1000000000000"}});
    for (const Dungeon dungeon : allOf<Dungeon>) {
        const std::string name(nameOf(dungeon));
        const int tickets = record().dungeons[dungeon].tickets;
        tap("OpenDungeonPopUp");
        tap("Btn" + name + "DungeonClick");
        // Level 2 is still locked, so choosing it must not offer a start.
        tap(name + "DungeonClick(2)");
        EXPECT_FALSE(canTap("StartDundeon"));
        tap(name + "DungeonClick(1)");
        EXPECT_THAT(overflows(), IsEmpty());
        tap("StartDundeon");
        collectReward();
        // One ticket less, and level 1 noted as cleared.
        EXPECT_EQ(record().dungeons[dungeon], (DungeonRecord{tickets - 1, 1}));

        // The second visit picks level 2, now open, and backs out before a fight starts.
        tap("OpenDungeonPopUp");
        tap("Btn" + name + "DungeonClick");
        tap(name + "DungeonClick(2)");
        tap("CanCelDundeon");
        tap("CloseDungeonPopUp");
    }
}

TEST_F(GrowthPlay, ARefusedEntryCostsNoTicket) {
    startWith();
    // The two dungeons are refused for different reasons: Gold has no ticket, while Xp has one but
    // comes during another boss fight.
    record().dungeons[Dungeon::Gold].tickets = 0;
    record().dungeons[Dungeon::Xp].tickets = 1;
    tap("OpenDungeonPopUp");
    tap("StartRankBoss");
    EXPECT_FALSE(canTap("CloseDungeonPopUp"));

    tap("OpenDungeonPopUp");
    tap("BtnGoldDungeonClick");
    tap("GoldDungeonClick(1)");
    // The rank boss is already running, so both reasons hold here; the lack of a ticket is the one
    // told.
    tap("StartDundeon");
    tap("CanCelDundeon");
    tap("BtnXpDungeonClick");
    tap("XpDungeonClick(1)");
    tap("StartDundeon");
    EXPECT_THAT(said(), ElementsAre("던전에 입장하기위한 티켓이 부족합니다!", "보스 이벤트가 이미 실행중입니다."));
    EXPECT_EQ(record().dungeons[Dungeon::Gold].tickets, 0);
    EXPECT_EQ(record().dungeons[Dungeon::Xp].tickets, 1);
}

TEST_F(GrowthPlay, TheHubOpensOnTheSeasonsRanking) {
    startWith({{"season2RealRanked", "70000"}});
    set("GameData/Season2RealRankNow", "ann/앤/123456/3");
    // The ranking is stored before the hub opens, and the short wait gives it time to arrive. Of
    // the entry "ann/앤/123456/3" the name 앤 and the score, written 12만3456, are shown.
    tap("OpenDungeonPopUp");
    wait(0.2);
    EXPECT_THAT(texts(), IsSupersetOf({"7만", "랭킹없음", "앤", "12만3456"}));
    EXPECT_TRUE(shows("초기화까지 약 "));
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(GrowthPlay, PromotionsAreWonUpToTheLastTier) {
    // Tier 17 is one below the last, so a single win reaches 18 and the next challenge has no tier
    // to go to.
    startWith({{"playerBasePowerLevel", "1" + std::string(40, '0')}, {"UserPromote", 17}});
    const auto challenge = [this] {
        tap("OpenDungeonPopUp");
        tap("BtnPromotionClick");
        // Drops the alerts so far, so that said() afterwards holds just the answer to the start
        // button.
        alerts();
        tap("StartPromotionDungeon");
    };
    challenge();
    collectReward();
    EXPECT_EQ(record().userPromotion, 18);

    challenge();
    EXPECT_THAT(said(), ElementsAre("최고등급에 도달하였습니다."));
    EXPECT_THAT(overflows(), IsEmpty());
}

TEST_F(GrowthPlay, TheHubCannotTellATierOutsideTheEighteenAndStartsNoPromotionFromIt) {
    struct Case {
        int stored;
        std::vector<Alert> ranked;  ///< The tab's alerts,
        const char* ownBadge;       ///< and the badge on the player's line.
        std::vector<Alert> promotion;
        const char* name;  ///< On the promotion tab.
        bool marked;       ///< Whether a marker stands out as the current tier.
        // The alert that answers the start button, or null where a fight begins.
        const char* start;
    };
    const Alert wrong{"오류!", "승급전 티어 정보를 가져올 수 없습니다!"};
    const Alert unknown{"알림!", "유저 등급 정보를 가져올 수 없습니다!"};
    // 18 and 1 are the ends of the valid range, 0 and 25 lie outside it. The row with the null
    // start has to be last, because the loop stops at the fight it begins. The c_str() pointers
    // stay valid as long as `unknown` does.
    const Case cases[] = {
        {18, {}, "tiers/ascendant3", {}, "어센던트 III", true, "최고등급에 도달하였습니다."},
        {0, {wrong}, "tiers/bronze", {unknown}, "-", false, unknown.second.c_str()},
        {25, {wrong}, "tiers/bronze", {unknown}, "-", false, unknown.second.c_str()},
        {1, {}, "tiers/bronze", {}, "브론즈", true, nullptr},
    };
    // The checks below compare alerts() whole, level-ups included, so no kill may happen
    // meanwhile.
    startInAHardRound({});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.stored);
        record().userPromotion = each.stored;
        tap("OpenDungeonPopUp");
        EXPECT_EQ(alerts(), each.ranked);
        EXPECT_EQ(badgesIn(scene().dungeons).front(), each.ownBadge);

        tap("BtnPromotionClick");
        EXPECT_EQ(alerts(), each.promotion);
        EXPECT_THAT(texts(), Contains(each.name));
        // Exactly one marker for a known tier, and none for an unknown one, even though the badge
        // falls back to bronze.
        EXPECT_EQ(std::ranges::count(texts(), std::string("현재")), each.marked ? 1 : 0);
        EXPECT_THAT(overflows(), IsEmpty());

        tap("StartPromotionDungeon");
        if (!each.start) break;
        EXPECT_THAT(said(), ElementsAre(each.start));
        EXPECT_TRUE(canTap("CloseDungeonPopUp")) << "no fight started";
        tap("CloseDungeonPopUp");
    }
    EXPECT_FALSE(canTap("CloseDungeonPopUp")) << "tier 1 challenges the silver boss";
}

TEST_F(GrowthPlay, BothSweepsSpendTheChosenTicketsAndAreReported) {
    startInAHardRound({});
    record().dungeons[Dungeon::Gold].tickets = 4;
    record().dungeons[Dungeon::Xp].tickets = 2;
    tap("OpenDungeonPopUp");
    tap("BtnGoldDungeonClick");
    tap("OpenDungeonGetAllRewardPopUp");
    // Nothing is chosen yet, so going down stays at zero and the sweep cannot be claimed.
    tap("CoinTicketPlusMinus(Down)");
    EXPECT_FALSE(canTap("OnCoinAllEarn"));
    // Max chooses all 4 tickets, Up cannot pass them, and Down leaves 3. At 10,000,000 coins a
    // ticket that makes 30,000,000, shown as 3000만.
    for (const std::string count : {"Max", "Up", "Down"}) tap("CoinTicketPlusMinus(" + count + ")");
    EXPECT_TRUE(shows("3000만(티켓 3개 사용)"));
    EXPECT_THAT(overflows(), IsEmpty());
    tap("OnCoinAllEarn");
    collectReward();
    // Claiming puts the choice back to nothing, so both the coin and the XP line ask for a number
    // again.
    EXPECT_THAT(texts(), Contains("개수를 조절해 주세요").Times(2));

    // XP is compared as a difference, 20 for 2 tickets, while the coins started at zero and can be
    // checked whole.
    const BigInt xp = record().userXP;
    tap("XpTicketPlusMinus(Max)");
    tap("OnXpAllEarn");
    collectReward();
    EXPECT_EQ(record().usercoin, 30'000'000);
    EXPECT_EQ(record().userXP - xp, 20);
    EXPECT_THAT(
        reports(),
        ElementsAre(
            "====유저 코인 티켓사용====\r\n유저아이디 : player\n닉네임 : 마법사\n티켓 사용 개수 : 3\n보유 개수 : 1",
            "====유저 경험치 티켓사용====\r\n유저아이디 : player\n닉네임 : 마법사\n티켓 사용 개수 : 2\n보유 개수 : 0"));
}

TEST_F(GrowthPlay, TheOperatorsCanSwitchTheSweepOff) {
    set("GameData/ticketallserver", 1);
    startWith();
    tap("OpenDungeonPopUp");
    tap("BtnXpDungeonClick");
    tap("OpenDungeonGetAllRewardPopUp");
    EXPECT_THAT(said(), ElementsAre("해당기능이 점검중입니다."));
    EXPECT_FALSE(canTap("XpTicketPlusMinus(Max)"));
}

TEST_F(GrowthPlay, AGuideMissionPaysOnceWhenItIsMet) {
    // One level short of the first mission's 10, with coins for the step that is missing.
    startInAHardRound({{"playerBasePowerLevel", "9"}, {"coins", "1000"}});
    tap("GuideManager::GetReward");
    EXPECT_THAT(texts(), IsSupersetOf({"기본 공격력 10레벨에 도달하세요", "9/10"}));

    tap("OpenUpgradePopUp");
    tap("OnBaseUpgradePointerDown");
    tap("OpenUpgradePopUp");
    wait(3.1);
    // Now met, the mission pays and the text moves on to the next one while the reward is still
    // open.
    tap("GuideManager::GetReward");
    EXPECT_THAT(texts(), IsSupersetOf({"플레이어 레벨 5을 달성하세요", "1/5"}));
    collectReward();
    // The new mission stands at 1/5, so this tap pays nothing: the ruby stays at 150 and the
    // mission number at 2.
    tap("GuideManager::GetReward");
    close();
    EXPECT_EQ(stored("rubys"), "150");
    EXPECT_EQ(stored("GuideMissionLevel"), "2");
}

TEST_F(GrowthPlay, TheGuideSaysOnceThatItIsCompleteAndLeaves) {
    startWith({{"GuideMissionLevel", 100}, {"UserPromote", 3}});
    tap("GuideManager::GetReward");
    collectReward();
    // Time enough for a repeated message to appear, since exactly one is expected.
    wait(7);
    EXPECT_THAT(said(), ElementsAre("가이드 미션이 모두 완료되었습니다."));
    EXPECT_FALSE(canTap("GuideManager::GetReward"));
}

TEST_F(GrowthPlay, AchievementsCountWholeStepsOfKills) {
    // A step is 100,000 kills and a started one does not count: 250,000 gives 2, 99,999 gives 0,
    // and 500,000 gives all 5.
    startWith({{"Achievement/monsterBeeCount", 250'000},
               {"Achievement/monsterWormCount", 99'999},
               {"Achievement/monsterYetiCount", 500'000}});
    tap("OpenAchievementsPopUp");
    EXPECT_THAT(texts(), IsSupersetOf({"꿀벌", "250000 (2/5 완료)", "99999 (0/5 완료)", "예티", "500000 (5/5 완료)"}));
    EXPECT_THAT(overflows(), IsEmpty());
}

}  // namespace
}  // namespace ew
