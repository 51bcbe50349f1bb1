#pragma once

#include <string>

#include "app/context.h"
#include "app/startup/loading_screen.h"
#include "app/startup/version_table.h"
#include "platform/engine/routine.h"
#include "record/record_loader.h"

namespace ew {

class NickNamePopUp;

/// The loading scene: from the touch, through the gates and the record's 48 steps, to the game scene. A gate that
/// refuses says why on the status line, and nothing resumes in that run.
class LoadingManager : public Node {
public:
    explicit LoadingManager(Context& context);

    /// The record is loaded: time for the game scene.
    Signal<> finished;

private:
    /// Thrown inside the start-up to end it.
    struct Stop {
        std::string status;
    };

    void TouchToStart();
    Routine startUp();
    Routine startPlatform();
    Routine signIn();
    Routine CheckUpdate();
    Routine Check();

    Task<VersionTable> CheckBundleVersion();
    Routine SerialLoadAssetBundle(VersionTable table);
    Routine maintenanceGate();
    Routine newUserGate(PlayerRecordLoader& loader);
    Routine nicknameGate();
    Routine suspensionGate();
    Routine loadRecord(PlayerRecordLoader& loader);

    Task<Snapshot> read(Path path);
    void status(std::string text);
    /// A start-up report: `lines` and the player's id and language between two rules.
    void SendToDiscord(const std::string& lines);

    Context& context_;
    LoadingScreen* screen_;
    NickNamePopUp* nickNamePopUp;
    bool getnickname = false;
    Routines routines_;
};

}  // namespace ew
