#pragma once

#include <memory>

#include "app/alarm_manager.h"
#include "app/context.h"
#include "app/music_manager.h"
#include "app/reports.h"
#include "app/server_time.h"
#include "record/balance_tables.h"
#include "record/balances.h"
#include "record/record_saver.h"

namespace ew {

class GameScene;

/// Where the game is put together: it owns what lasts for the whole run, and goes from the loading scene to the game
/// scene.
class GameManager {
public:
    GameManager(Services& services, Stage& stage, Random& random, Audio& audio);
    ~GameManager();

    PlayerRecord record;
    RunState run;
    BalanceTables tables;

    /// Null until the loading has finished.
    GameScene* scene() const { return scene_.get(); }
    bool quitting() const { return quitting_; }
    /// An orderly close: saves once if the game scene has started.
    void close();
    RecordSaver& saver() { return saver_; }

    // For developers: no control is bound to these.
    void BtnPresentTest();
    void ClearRuby();
    void ClearWeapon();
    void EarnTest();

private:
    const XpCurve curve_;
    LocalSettings local_;
    Balances balances_{record, curve_};
    ServerTime serverTime_;
    RecordSaver saver_;
    Reports reports_;
    MusicManager music_;
    Signal<> quit_;
    bool quitting_ = false;

public:
    Context context;

private:
    std::unique_ptr<GameScene> scene_;
};

}  // namespace ew
