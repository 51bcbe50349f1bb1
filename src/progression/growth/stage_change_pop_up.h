#pragma once

#include "app/kit/pop_up.h"
#include "record/map.h"

namespace ew {

class SpawnManager;

/// The map of the stages and their rounds. It leads to any round already reached, and never further.
class StageChangePopUp : public PopUp {
public:
    StageChangePopUp(SceneContext& context, SpawnManager& spawns);

    void OpenStageChangePopUp();
    void CloseStageChangePopUp();
    void ClickRound(Map roundnub);

private:
    void ClickStage(int stagenub);
    void clickBackToStage();

    Make<Button> island(const MapStage& stage);
    Make<Button> roundButton(Map round);

    SceneContext& context_;
    SpawnManager& spawns_;
    Node* map_ = nullptr;
    Node* detailPopUp = nullptr;  ///< The rounds of the chosen stage.
};

}  // namespace ew
