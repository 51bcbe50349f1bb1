/*
 * Shows three tabs: gold upgrades for base power and criticals, relic upgrades paid in copies, and
 * a table of the resulting damage. The rows of the first two are built once, with live labels that
 * read the record. Each button wraps one upgrade as a step, which holdButton repeats while it is
 * pressed and whose outcome tells repeat whether to go on. The damage table is instead rebuilt
 * each time its tab opens.
 */
#include "progression/growth/upgrade_pop_up.h"

#include <fmt/core.h>

#include <memory>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/pop_up_manager.h"
#include "battle/income.h"
#include "progression/growth/sparks.h"

namespace ew {
namespace {

using Text = std::function<std::string()>;

constexpr float kIconSize = 78;
// One frame for each Critical, in the order of the enum, so a change to the enum must be matched
// here.
constexpr EnumArray<Critical, WeaponGrade> kCriticalFrames{{WeaponGrade::rare, WeaponGrade::epic, WeaponGrade::unique,
                                                            WeaponGrade::legend, WeaponGrade::ultra,
                                                            WeaponGrade::mystic}};

// Raised has no text and ends in the empty result. The Locked text also serves as the hint on a
// covered critical row.
std::string_view failureText(UpgradeOutcome outcome) {
    switch (outcome) {
        case UpgradeOutcome::Raised: break;
        case UpgradeOutcome::Missed: return "강화에 실패했습니다.";
        case UpgradeOutcome::NoGold: return "업그레이드 비용이 부족합니다.";
        case UpgradeOutcome::NoCopies: return "유물이 부족하여 강화에 실패했습니다.";
        case UpgradeOutcome::AtCap: return "최대 레벨에 도달했습니다..";
        case UpgradeOutcome::Locked: return "이전 치명타 확률 100% 달성 시 해금";
    }
    return {};
}

std::string percent(float value) {
    return generalText(value) + "%";
}

std::string relicBonusText(RelicCode relic, std::int64_t level) {
    // The dungeon duration relic counts in seconds, the others in percent.
    return generalText(relicEffect(relic, level)) + (relic == RelicCode::relicsDungeonDuration ? "초" : "%");
}

std::string pointerDownName(RelicCode relic) {
    // One relic goes by another name on its button: relicsAttackPower gives
    // "UpgradePopUp::OnrelicsfinalPowerUpgradePointerDown".
    const std::string_view name = relic == RelicCode::relicsAttackPower ? "relicsfinalPower" : nameOf(relic);
    return fmt::format("UpgradePopUp::On{}UpgradePointerDown", name);
}

// Takes functions and not strings, so that both figures follow the record after an upgrade without
// a rebuild.
Make<Node> nowAndNext(Text now, Text next) {
    return row(8, liveLabel(std::move(now), theme::body).oneLine(), label("▶", theme::note).width(20),
               liveLabel(std::move(next), theme::body.colored(theme::leaf)).oneLine());
}

Make<Label> rowTitle(std::string_view text) {
    return label(text, theme::heading.sized(25).left()).oneLine();
}

Make<Node> criticalIcon(Critical critical, float side) {
    return stack(image(GameObjectManager::frameOf(kCriticalFrames[critical])),
                 caption(fmt::format("{}X", multiplierOf(critical)), side * 0.36f))
        .size(side);
}

Make<Node> powerIcon(float side) {
    return tile(image(GameObjectManager::frameOf(WeaponGrade::normal)), image("icons/power"), caption(""), side);
}

Make<Node> goldPrice(std::function<BigInt()> cost) {
    return amount(GameObjectManager::coinImg,
                  liveLabel([cost = std::move(cost)] { return GetText(cost(), 2); }, theme::onField.sized(21)), 28)
        .centred();
}

/// This window leaves the money bar under its backdrop, so it shows the gold itself.
Make<Node> goldHeld(const PlayerRecord& record) {
    return amount(GameObjectManager::coinImg,
                  liveLabel([&record] { return GetText(record.usercoin, 2); }, theme::onBar))
        .centred()
        .background(theme::bar)
        .height(48);
}

Make<Node> tableLine(Make<Node> icon, std::string_view title, const std::string& figure) {
    return card(std::move(icon), label(title, theme::body.left()).oneLine(),
                label(figure, theme::heading.sized(24).right()).grow())
        .padding(14, 6)
        .grow();
}

}  // namespace

UpgradePopUp::UpgradePopUp(SceneContext& context, const double& weaponFactor)
    : MenuPopUp(context, "강화", "UpgradePopUp::CloseUpgradePopUp", [this] { CloseUpgradePopUp(); }),
      weaponFactor_(weaponFactor) {
    // No page scrolls: a finger that began a drag on a button would buy a step.
    auto pages =
        stack(column(6, goldHeld(context.record), basePowerRow())
                  .each(allOf<Critical>, [this](Critical row) { return criticalRow(row); })
                  .into(_upgrade1),
              column(8).each(allOf<RelicCode>, [this](RelicCode relic) { return relicRow(relic); }).into(_upgrade2),
              column(8).into(_upgrade3));
    // The pages are built before the bar because the tabs take the _upgrade pointers that into
    // fills in. Tab order matters: OpenUpgrade3 selects its own by index 2.
    tabs_ = &body().emplace<TabBar>(std::vector<TabBar::Tab>{
        {"UpgradePopUp::OpenUpgrade1", "능력치", [this] { OpenUpgrade1(); }, _upgrade1},
        {"UpgradePopUp::OpenUpgrade2", "유물", [this] { OpenUpgrade2(); }, _upgrade2},
        {"UpgradePopUp::OpenUpgrade3", "데미지", [this] { OpenUpgrade3(); }, _upgrade3},
    });
    body().add(pages.grow());
}

void UpgradePopUp::OpenUpgradePopUp() {
    // Read before AllClosePopUps, which closes this window too; read later, it would be false and
    // a second press would open the window again.
    const bool wasOpen = isOpen();
    context_.popUps.AllClosePopUps();
    if (wasOpen) return;
    show(false);
    OpenUpgrade1();
}

void UpgradePopUp::OpenUpgrade3() {
    tabs_->select(2);
    const PlayerRecord& record = context_.record;
    const auto damage = [&](int multiplier) { return GetText(tableDamage(record, weaponFactor_, multiplier), 6); };
    constexpr float kSide = 60;

    // The lines hold plain text, so the old ones are thrown away and written again from the
    // current record and weapon factor.
    _upgrade3->destroyChildren();
    _upgrade3->add(tableLine(powerIcon(kSide), "기본 공격력", GetText(record.playerBasePowerLevel, 2))
                       .background(theme::goldCard));
    _upgrade3->add(tableLine(image("menu/inventory").size(kSide), "무기 배율", generalText(weaponFactor_) + "X")
                       .background(theme::goldCard));
    _upgrade3->add(tableLine(image("icons/damage").size(kSide), "일반", damage(1)));
    for (const Critical critical : allOf<Critical>)
        _upgrade3->add(tableLine(criticalIcon(critical, kSide), "치명타", damage(multiplierOf(critical))));
}

Make<Node> UpgradePopUp::basePowerRow() {
    const PlayerRecord& record = context_.record;
    // A step ahead of 0 gives the level held, 1 the next. The sum is made a BigInt before get_str
    // is called on it.
    const auto level = [&record](int ahead) { return "Lv." + BigInt(record.playerBasePowerLevel + ahead).get_str(); };
    const auto cost = [&record] { return basePowerCost(record); };
    return card(powerIcon(kIconSize),
                column(6, rowTitle("기본 공격력"),
                       nowAndNext([level] { return level(0); }, [level] { return level(1); }))
                    .centred()
                    .grow(),
                holdButton(
                    "UpgradePopUp::OnBaseUpgradePointerDown", [this] { return upgradeBasePower(context_.balances); },
                    [&record, cost] { return record.usercoin >= cost(); })
                    .add(goldPrice(cost)))
        .grow();
}

Make<Node> UpgradePopUp::criticalRow(Critical critical) {
    const PlayerRecord& record = context_.record;
    const float& chance = record.criticalPercent[critical];
    const auto cost = [&record, critical] { return criticalCost(record, critical); };
    const auto atCap = [&record, critical] { return criticalAtCap(record, critical); };
    auto hint = amount("icons/lock", label(failureText(UpgradeOutcome::Locked), theme::note.sized(22)), 44);
    // Covers the row until the critical is unlocked. The first margin, 78 + 22 = 100, keeps the
    // hint clear of the icon.
    auto locked = stack(hint.centred().background(theme::well).margin({kIconSize + 22, 10, 10, 10}))
                      .background(theme::haze)
                      .overlay()
                      .solid()
                      .shownIf([&record, critical] { return !criticalUnlocked(record, critical); });

    // The button is lit only below the cap and with gold for the next step. At the cap a row's
    // order becomes its multiplier, so finished rows stay sorted among themselves.
    return card(criticalIcon(critical, kIconSize),
                column(6, rowTitle(fmt::format("{}배 치명타 확률", multiplierOf(critical))),
                       nowAndNext([&chance] { return percent(chance); },
                                  [&chance] { return percent(chance + kCriticalStep); }))
                    .centred()
                    .grow(),
                holdButton(
                    fmt::format("UpgradePopUp::On{}XCriticalPointerDown", multiplierOf(critical)),
                    [this, critical] { return upgradeCritical(context_.balances, critical); },
                    [&record, cost, atCap] { return !atCap() && record.usercoin >= cost(); })
                    .add(goldPrice(cost)),
                std::move(locked))
        .grow()
        .watch([critical, atCap](Node& row) {
            // A finished row makes way for the one that it unlocked.
            if (atCap() && critical != Critical::x64) row.setOrder(multiplierOf(critical));
        });
}

Make<Node> UpgradePopUp::relicRow(RelicCode relic) {
    // One reference into the record serves the labels, the button and the step, so a copy spent or
    // a level gained shows in all of them.
    Leveled& held = context_.record.relics[relic];
    const std::string picture = GameObjectManager::pictureOf(relic);
    auto level = liveLabel([&held] { return fmt::format("Lv.{}", held.level); }, theme::body.colored(theme::leaf));
    auto chance =
        liveLabel([&held] { return "강화성공 확률 " + percent(CalculatePercentage(held.level)); }, theme::note.left());
    auto copies = liveLabel([&held] { return fmt::format("{}/1", held.count); }, theme::onField.sized(21));

    // The button's colour asks only for a copy; any other refusal shows when the step returns its
    // outcome. The price reads as copies held against one, so three copies show "3/1".
    return card(tile(image(GameObjectManager::rewardFrame), image(picture), caption(""), 100),
                column(4, row(10, rowTitle(kRelicNames[relic]), level.oneLine()),
                       nowAndNext([&held, relic] { return relicBonusText(relic, held.level); },
                                  [&held, relic] { return relicBonusText(relic, held.level + 1L); }),
                       chance.oneLine())
                    .centred()
                    .grow(),
                holdButton(
                    pointerDownName(relic), [this, &held] { return enhanceRelic(held, context_.random); },
                    [&held] { return held.count > 0; })
                    .add(amount(picture, std::move(copies), 28).centred()))
        .grow();
}

Make<Button> UpgradePopUp::holdButton(std::string_view name, Step step, std::function<bool()> affordable) {
    Particles* sparks = nullptr;
    auto made = buttonBox(name, theme::spend, {})
                    .size(216, 80)
                    .asColumn(0)
                    .add(caption("강화"), levelUpSparks().order(1).into(sparks))
                    // Grey but still pressable, so that a press can say what is lacking.
                    .watch([affordable = std::move(affordable)](Node& face) {
                        face.background = affordable() ? theme::spend : theme::disabled;
                    });
    // Shared by both handlers, which outlive this call: the press puts its routine there and the
    // release stops that one. A plain local would be gone by then.
    const auto upgrading = std::make_shared<RoutineId>();
    made->onDown = [this, upgrading, sparks, step = std::move(step)] {
        // A second press replaces a routine still running instead of adding another. The routine
        // gets a copy of the step, as the handler keeps its own for later presses.
        routines_.restart(*upgrading, repeat(step, *sparks));
    };
    made->onUp = [upgrading] { upgrading->stop(); };
    return made;
}

// The first step runs without a wait, so even a short tap buys one; then one follows per physics
// step until the release or a final refusal.
Routine UpgradePopUp::repeat(Step step, Particles& sparks) {
    constexpr int kStepsPerBurst = 20;
    for (int raised = 0;;) {
        const UpgradeOutcome outcome = step();
        if (outcome == UpgradeOutcome::Raised) {
            // Counts successes only and bursts on the first, the 21st, the 41st and so on, since
            // raised is tested before it goes up.
            if (raised++ % kStepsPerBurst == 0) sparks.burst();
        } else {
            context_.alarm.Alarm("업그레이드 실패!", std::string(failureText(outcome)));
            // After a miss the next try may succeed, so the loop goes on. The other refusals would
            // only come back on each step and repeat the alarm.
            if (outcome != UpgradeOutcome::Missed) co_return;
        }
        // Without this wait the loop would run on without giving way, and the release could not
        // stop it.
        co_await physicsStep();
    }
}

}  // namespace ew
