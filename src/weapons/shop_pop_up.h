#pragma once

#include <optional>

#include "app/kit/pop_up.h"
#include "platform/engine/rig.h"
#include "record/catalogue.h"

namespace ew {

/// The wardrobe: the magician in each costume and in none, under the time that the season has left.
class ShopPopUp : public MenuPopUp {
public:
    explicit ShopPopUp(SceneContext& context);

    void OpenShopPopUp();
    void ClosePopUp() { closeMenu(); }
    /// Puts a costume on; without one, takes it off.
    void equip(std::optional<CostumeCode> costume);

    Signal<> lookChanged;

private:
    Make<Node> costumeCard(CostumeCode costume);
    Make<Node> lookCard(std::optional<CostumeCode> costume, Make<Rig> model);
    void getValue();
    Routine showSeasonTime();

    Label* _SeasonRemainTime = nullptr;
    Rig* plainModel_ = nullptr;
    EnumArray<CostumeCode, Node*> ownedBadges_;
    Routines requests_;  ///< Not ended by closing, unlike `routines_`.
};

}  // namespace ew
