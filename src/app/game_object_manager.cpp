/*
 * Turns rewards, weapon grades and promotion tiers into picture names, by small tables or from the
 * enumerators' own names, so renaming an enumerator also changes the picture asked for.
 */
#include "app/game_object_manager.h"

#include <fmt/core.h>

namespace ew::GameObjectManager {
namespace {

// One overload for each kind a reward can hold, picked by `std::visit`. The tables are positional
// and must keep the order of their enums.
struct Picture {
    std::string operator()(Currency currency) const {
        constexpr EnumArray<Currency, std::string_view> kIcons{
            {coinImg, xpImg, rubyImg, stoneImg, goldTicket, xpTicket}};
        return std::string(kIcons[currency]);
    }
    std::string operator()(SkillCode skill) const {
        constexpr EnumArray<SkillCode, std::string_view> kIcons{
            {"skill_Rounded", "skill_Teleport", "skill_Slash", "skill_FireBall", "skill_FireWall"}};
        return fmt::format("skills/{}", kIcons[skill]);
    }
    std::string operator()(WeaponCode weapon) const { return fmt::format("weapons/{}", nameOf(weapon)); }
    std::string operator()(RelicCode relic) const { return fmt::format("relics/{}", nameOf(relic)); }
};

}  // namespace

std::string pictureOf(RewardKind kind) {
    return std::visit(Picture{}, kind);
}

std::string frameOf(WeaponGrade grade) {
    return fmt::format("frames/{}Img", nameOf(grade));
}

std::string badgeOf(const PromotionTier& tier) {
    std::string name = "tiers/";
    // Lowers only A to Z, by their distance of 32 in ASCII: a key "Gold1" would give
    // "tiers/gold1".
    for (const char letter : tier.key) name += letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + 32) : letter;
    return name;
}

}  // namespace ew::GameObjectManager
