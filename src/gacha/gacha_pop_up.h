#pragma once

#include "app/kit/pop_up.h"
#include "gacha/gacha.h"
#include "gacha/gacha_earn.h"
#include "gacha/result_grid.h"

namespace ew {

/// Weapons, skills and relics for ruby: for each its chances, two sizes of batch, and automatic drawing.
class GachaPopUp : public MenuPopUp {
public:
    explicit GachaPopUp(SceneContext& context);

    void OpenGachaPopUp();
    /// Switches all automatic drawing off.
    void CloseGachaPopUp();

    /// What the draw buttons do: buys a batch and shows it, or tells the player why not.
    void drawBatch(DrawKind kind, int gachaCount);

    GachaEarn gachaEarn;

private:
    struct Section {
        ResultGrid* results = nullptr;
        Toggle* autoDraw = nullptr;
        RoutineId routine;
        bool buttonsEnabled = true;
    };

    Make<Node> weaponSection();
    Make<Node> skillSection();
    Make<Node> relicSection();
    Make<Node> section(DrawKind kind, Make<Node> heading, Make<ResultGrid> results);
    Make<Button> drawButton(DrawKind kind, const Offer& offer);

    void showBatch(DrawKind kind, std::vector<RewardKind> items, bool freesButtons);
    void setAutoDraw(DrawKind kind, bool on);
    Routine DrawRoutine(DrawKind kind);

    Gacha gacha_;
    EnumArray<DrawKind, Section> sections_;
    Routines resets_;  ///< Not ended by closing, unlike `routines_`: nothing else frees the buttons.
};

}  // namespace ew
