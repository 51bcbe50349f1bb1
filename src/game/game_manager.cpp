/*
 * Builds what lasts for the whole run, shows the loading screen, and replaces it with the game
 * scene once loading reports that it has finished. The quit signal and close both set quitting_,
 * so a quit that came first keeps close from saving.
 */
#include "game/game_manager.h"

#include "app/reward_pop_up.h"
#include "app/startup/loading_manager.h"
#include "game/game_scene.h"
#include "platform/engine/stage.h"

namespace ew {

GameManager::GameManager(Services& services, Stage& stage, Random& random, Audio& audio)
    : serverTime_(services, stage.time(), run),
      saver_(services.database, record, run, [this] { return serverTime_.estimate(); }),
      reports_(services, stage.time()),
      music_(audio, local_),
      context{services,    stage.time(), stage,     random, record, run,
              tables,      curve_,       balances_, saver_, local_, stage.root().emplace<AlarmManager>(stage.time()),
              serverTime_, reports_,     music_,    quit_} {
    quit_.connect([this] { quitting_ = true; });

    LoadingManager& loading = stage.root().emplace<LoadingManager>(context);
    loading.finished.connect([this, &loading] {
        loading.destroy();
        // Stored before start is called, so scene() already answers while the scene is starting.
        scene_ = std::make_unique<GameScene>(context);
        scene_->start();
    });
}

GameManager::~GameManager() {
    // The screens refer to the members, so they go first.
    context.stage.root().destroyChildren();
    scene_.reset();
    context.stage.endFrame();
}

void GameManager::close() {
    // The flag set below also makes a second close save nothing.
    if (scene_ && !quitting_) saver_.Save();
    quitting_ = true;
}

void GameManager::BtnPresentTest() {
    // Needs the game scene, so it can be called only after loading has finished; EarnTest has the
    // same need.
    scene_->context.rewards.GiveReward({"ruby/1000000", "coin/10000000000", "upgradeStone/1000"});
}

void GameManager::EarnTest() {
    scene_->sweep.OpenDungeonGetAllRewardPopUp();
}

void GameManager::ClearRuby() {
    record.userRuby = record.usercoin = record.userUpgradeStone = 0;
}

void GameManager::ClearWeapon() {
    for (const WeaponCode weapon : allOf<WeaponCode>) {
        if (gradeOf(weapon) != WeaponGrade::mystic) record.weapons[weapon] = {};
    }
    // Put back after the loop, which has just blanked this cane along with the other weapons below
    // mystic.
    record.weapons[WeaponCode::normalCane] = {1, 0, true};
}

}  // namespace ew
