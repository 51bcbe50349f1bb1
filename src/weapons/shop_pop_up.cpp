/*
 * Builds a grid of cards, one for each costume and a last one for no costume, whose buttons write
 * the choice into the record. What is worn is not kept here: the cards' labels and colours ask the
 * record through live callbacks. Opening fills in the rest, namely the owned badges, the plain
 * model's weapon and the season's remaining time, which comes from the server later. Whoever draws
 * the magician elsewhere learns of a change through `lookChanged`.
 */
#include "weapons/shop_pop_up.h"

#include <fmt/core.h>

#include "app/server_time.h"
#include "platform/engine/stage.h"
#include "weapons/look.h"
#include "weapons/weapon_rules.h"

namespace ew {
namespace {

constexpr std::string_view kMagician = "Character";

Make<Rig> magicianIn(std::string_view skin) {
    return make<Rig>(std::string(kMagician), std::vector{std::string(skin)}).with([](Rig& rig) {
        rig.zoom = 1.15f;
        rig.time = TimeBase::Real;
    });
}

std::string skinTitle(Art& art, const std::string& skin) {
    const Skeleton* magician = art.rig(kMagician);
    return magician ? magician->skins.at(skin).title : "";
}

}  // namespace

ShopPopUp::ShopPopUp(SceneContext& context)
    : MenuPopUp(context, "상점", "ShopPopUp::ClosePopUp", [this] { ClosePopUp(); }), requests_(context.time) {
    body().add(column(0, label("시즌 코스튬", theme::heading),
                      label("", theme::note).oneLine().height(28).into(_SeasonRemainTime)));
    body().add(grid(3, 12)
                   .centred()
                   .each(allOf<CostumeCode>, [this](CostumeCode costume) { return costumeCard(costume); })
                   .add(lookCard(std::nullopt, magicianIn(kBaseSkin).into(plainModel_))));
}

Make<Node> ShopPopUp::costumeCard(CostumeCode costume) {
    auto owned = amount("icons/checkMark", label("보유중", theme::note.colored(theme::leaf)), 24);
    return lookCard(costume, magicianIn(kCostumeSkins[costume]))
        .add(owned.at(anchor::top, {0, 18}).hidden().into(ownedBadges_[costume]));
}

Make<Node> ShopPopUp::lookCard(std::optional<CostumeCode> costume, Make<Rig> model) {
    const std::string operation =
        costume ? fmt::format("ShopPopUp::equip_{}", nameOf(*costume)) : "ShopPopUp::unequip_All";
    // Read before `model` is moved into the column below. For the card without a costume this is
    // the base skin's title, and it stays so when `getValue` later dresses that model with a
    // weapon.
    const std::string name = skinTitle(context_.stage.art(), model->skins().front());
    const std::string_view offer = costume ? "착용" : "코스튬 해제";
    auto wear =
        buttonBox(operation, theme::neutral, [this, costume] { equip(costume); })
            .add(liveLabel([=, this] { return std::string(wears(context_.record, costume) ? "착용중" : offer); },
                           theme::onField))
            .watch([=, this](Button& made) {
                made.background = wears(context_.record, costume) ? theme::confirm : theme::neutral;
            });
    return column(8, stack(model.at(anchor::bottom, {-8, -26})).background(theme::well).grow(),
                  label(name, theme::body).oneLine(), std::move(wear))
        .padding(10)
        .height(402)
        .watch([=, this](Node& made) {
            made.background = wears(context_.record, costume) ? theme::goldCard : theme::card;
        });
}

void ShopPopUp::OpenShopPopUp() {
    // The same call opens and closes the menu, so the cards are filled just when it has opened.
    if (toggleOpen()) getValue();
}

void ShopPopUp::getValue() {
    // Does not hold up the rest: the label keeps its earlier text until the server answers.
    requests_.start(showSeasonTime());
    // The equipped weapon may have changed since the last opening, and the card without a costume
    // shows what taking the costume off would leave.
    plainModel_->setSkins(weaponLook(context_.record));
    for (const std::string& owned : context_.record.skinList) {
        // A stored name that is no costume is passed over. Badges are only ever turned on here, so
        // a costume that left the list would keep its badge.
        if (const auto costume = named<CostumeCode>(owned)) ownedBadges_[*costume]->setVisible(true);
    }
}

Routine ShopPopUp::showSeasonTime() {
    const std::string left = co_await context_.serverTime.GetFinishSeasonTime();
    _SeasonRemainTime->setText("(시즌1 남은시간 : " + left + ")");
}

void ShopPopUp::equip(std::optional<CostumeCode> costume) {
    // The record must change before the signal goes out, since listeners that dress the magician
    // read the costume from it.
    wearCostume(context_.record, costume);
    lookChanged();
}

}  // namespace ew
