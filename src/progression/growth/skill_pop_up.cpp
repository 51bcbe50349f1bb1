/*
 * Builds one card per skill once, then refills them all from the record when something changes.
 * skillCard stores pointers to a card's widgets in cards_, and fillCard writes through them, so
 * the cards must exist before the first SetUI. The buttons change the record or the equipped list
 * through the skill book's functions and then redraw.
 */
#include "progression/growth/skill_pop_up.h"

#include <fmt/core.h>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "battle/damage.h"
#include "battle/equipped_skills.h"
#include "progression/growth/skill_book.h"
#include "progression/growth/sparks.h"

namespace ew {
namespace {

// The order of the cards in the list. SetUI walks it too, so a skill missing here would get
// neither a card nor a refresh.
constexpr std::array kCardOrder{SkillCode::skillFirewall, SkillCode::skillRounded, SkillCode::skillTeleport,
                                SkillCode::skillSlash, SkillCode::skillFireball};

/// As the buttons name it: "Firewall".
std::string_view skillname(SkillCode skill) {
    // Drops the first five characters of "skillFirewall". A name shorter than that would make
    // substr throw.
    return nameOf(skill).substr(std::string_view("skill").size());
}

}  // namespace

SkillPopUp::SkillPopUp(SceneContext& context, EquippedSkills& skills, DamageRoll& damage)
    : MenuPopUp(context, "스킬", "SkillPopUp::CloseSkillPopUp", [this] { CloseSkillPopUp(); }),
      skills_(skills),
      damage_(damage) {
    // Takes the array element by reference, so that into leaves each icon's pointer in
    // _skillEquipGO for SetUI.
    const auto slot = [](Image*& icon) { return stack(image().into(icon)).background(theme::track).size(76); };
    body().add(row(12, label("장착 스킬", theme::onBar).oneLine().grow())
                   .each(_skillEquipGO, slot)
                   .background(theme::plate)
                   .padding(16, 10));
    body().add(scrollList(8).each(kCardOrder, [this](SkillCode skill) { return skillCard(skill); }));
}

Make<Node> SkillPopUp::skillCard(SkillCode skill) {
    // A reference into the member, because the pointers must outlast this call.
    Card& parts = cards_[skill];
    const std::string picture = GameObjectManager::pictureOf(skill);
    auto upgrade =
        buttonBox(call("SkillPopUp::BtnUpgrade", skillname(skill)), theme::spend, [this, skill] { BtnUpgrade(skill); })
            .height(72)
            .asColumn(0)
            .add(caption("", 21).into(parts.upgradeText),
                 amount(picture, caption("", 19).into(parts.cost), 24).centred());
    auto equip =
        buttonBox(call("SkillPopUp::BtnEquip", skillname(skill)), theme::confirm, [this, skill] { BtnEquip(skill); })
            .height(theme::touch)
            .add(caption("", 21).into(parts.equipText));

    return card(stack(image(picture), lockCover(40).into(parts.lock), levelUpSparks().into(parts.sparks)).size(84),
                column(4, label("", theme::heading.sized(24).left()).oneLine().into(parts.title),
                       label("", theme::note.sized(18).left()).into(parts.description))
                    .centred()
                    .grow(),
                column(4, std::move(upgrade), equip.into(parts.equip)).centred().width(140))
        .padding(12, 9);
}

void SkillPopUp::OpenSkillPopUp() {
    if (toggleOpen()) SetUI();
}

void SkillPopUp::SetUI() {
    const std::vector<SkillCode>& equipped = skills_.list();
    // Slots past the end of the equipped list get an empty name, so that a skill taken off does
    // not linger in the row.
    for (std::size_t i = 0; i < _skillEquipGO.size(); ++i)
        _skillEquipGO[i]->setPicture(i < equipped.size() ? GameObjectManager::pictureOf(equipped[i]) : "");

    // One base hit serves all the descriptions, so they agree with each other within a refresh.
    const BigInt hit = damage_.DoAttack(true).damage;
    for (const SkillCode skill : kCardOrder) fillCard(skill, hit);
}

void SkillPopUp::fillCard(SkillCode skill, const BigInt& hit) {
    const Card& parts = cards_[skill];
    const Leveled& held = context_.record.skills[skill];
    // Binds by position: Leveled must declare its level before its count.
    const auto [level, copies] = held;
    const bool known = learnt(held);
    const bool equipped = skills_.has(skill);

    parts.title->setText(
        known ? fmt::format("{} Lv.{} <size=20>(보유개수 : {})</size>", kSkillNames[skill], level, copies) : "잠김");
    parts.description->setText(known ? describeSkill(skill, level, hit) : "잠겨있는 스킬입니다.");
    parts.upgradeText->setText(known ? "업그레이드" : "잠금 해제");
    // A learnt skill shows the price alone, "1"; a locked one shows copies against price, such as
    // "0/1".
    parts.cost->setText(known ? std::to_string(kCopiesPerSkillLevel)
                              : fmt::format("{}/{}", copies, kCopiesPerSkillLevel));
    parts.lock->setVisible(!known);
    parts.equip->enabled = known;
    parts.equip->background = equipped ? theme::neutral : theme::confirm;
    parts.equipText->setText(equipped ? "장착해제" : "장착");
}

void SkillPopUp::BtnUpgrade(SkillCode skill) {
    const UpgradeOutcome outcome = upgradeSkill(context_.record.skills[skill]);
    // Both refusals return before the sparks and the redraw, as upgradeSkill has changed nothing.
    if (outcome == UpgradeOutcome::AtCap)
        return context_.alarm.Alarm("알림!", "스킬을 더이상 업그레이드 할 수 없습니다.");
    if (outcome == UpgradeOutcome::NoCopies)
        return context_.alarm.Alarm("알림!", "스킬 개수가 부족하여 업그레이드 할 수 없습니다.");
    cards_[skill].sparks->burst();
    SetUI();
}

void SkillPopUp::BtnEquip(SkillCode skill) {
    toggleEquipped(skills_, context_.record.skills[skill], skill);
    // Redraws everything, since the slots at the top change along with this card's button.
    SetUI();
}

}  // namespace ew
