#pragma once

#include "platform/engine/signal.h"

namespace ew {

class AlarmManager;
class Balances;
class FlyingIcons;
class MusicManager;
class PopUpManager;
class Random;
class RecordSaver;
class Reports;
class RewardPopUp;
class Scheduler;
class ServerTime;
class Stage;
class XpCurve;
class programErrorPopUp;
struct BalanceTables;
struct LocalSettings;
struct PlayerRecord;
struct RunState;
struct Services;

/// What lasts for the whole run, as screens and timed behaviour are handed it. `GameManager` owns all of it. Rules
/// take only the parts that they need.
struct Context {
    Services& services;
    Scheduler& time;
    Stage& stage;
    Random& random;  ///< For rules only: a look that draws from it would change the game.
    PlayerRecord& record;
    RunState& run;
    BalanceTables& tables;
    const XpCurve& curve;
    Balances& balances;
    RecordSaver& saver;
    LocalSettings& local;
    AlarmManager& alarm;
    ServerTime& serverTime;
    Reports& reports;
    MusicManager& music;
    Signal<>& quit;  ///< Ends the application after this frame, without saving.
};

/// The same, with what the game scene adds.
struct SceneContext : Context {
    PopUpManager& popUps;
    RewardPopUp& rewards;
    FlyingIcons& flyingIcons;
    programErrorPopUp& errorScreen;
};

}  // namespace ew
