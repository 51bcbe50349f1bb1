/*
 * Shows a running boss event and hides itself when there is none. The panel and the tally poll the
 * battle, with running() and boss() deciding which parts appear. Two signals push: the start of an
 * event sets the banner texts and replays their tweens, and a hit restarts the tally's pulse. The
 * tweens and announce use the label pointers that addBanners sets, so it runs before the signals
 * are connected.
 */
#include "battle/view/boss_hud.h"

#include <fmt/core.h>

#include "battle/view/enemy_view.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

constexpr BoxStyle kRibbon{rgb(0xe8465c).withAlpha(0.94f), rgb(0x8f1d3f).withAlpha(0.94f), 20, theme::ink,
                           theme::outline};

}  // namespace

BossHud::BossHud(SceneContext& context, Battle& battle) : context_(context), battle_(battle), tweens_(context.time) {
    add(column(4, statusPanel(), tally()).width(540).at(anchor::top, {0, 260}));
    addBanners();
    watch([this] { setVisible(battle_.arena.isBoss != BossMode::None); });
    battle.bosses.started.connect([this](BossMode mode, const std::string& banner) { announce(mode, banner); });
    battle.arena.hit.connect([this](const Enemy&, const Hit&) { talliedAt_ = context_.time.realTime(); });
}

bool BossHud::running(std::initializer_list<BossMode> modes) const {
    return std::ranges::count(modes, battle_.arena.isBoss) > 0;
}

// Takes the newest enemy as the boss, since spawning appends to the list; nothing may be added
// after it while it fights. Null in dungeons and ranking, and while the list is empty, so callers
// must test it.
const Enemy* BossHud::boss() const {
    const auto& enemies = battle_.arena.enemies;
    return enemies.empty() || !running({BossMode::RoundBoss, BossMode::Promotion}) ? nullptr : enemies.back().get();
}

std::string BossHud::remainingText() const {
    const std::string time = fmt::format("남은 시간 : {}초", wholeText(battle_.bosses.bossTimer));
    if (!running({BossMode::GoldDungeon, BossMode::XpDungeon})) return time;
    return fmt::format("{}\r\n 남은 몬스터 : {}", time, battle_.arena.nowMonsterCount);
}

Make<Node> BossHud::statusPanel() {
    auto RoundBossName = caption("", 22).watch([this](Label& name) {
        // With no boss the name keeps its last text; the bars around it are hidden then.
        if (boss()) name.setText(monsterName(stage()->art(), boss()->plan));
    });
    auto RoundBossHpSlider = make<ProgressBar>(theme::red, 30).watch([this](ProgressBar& bar) {
        if (!boss()) return;
        bar.setValue(healthOf(*boss()));
        bar.setText(GetText(boss()->hp, 2));
    });
    auto RoundBossTimerSlider = make<ProgressBar>(theme::gold, 16).watch([this](ProgressBar& bar) {
        // The share of time left: 15 of 60 seconds gives 0.25.
        bar.setValue(battle_.bosses.bossTimer / battle_.bosses.duration);
    });
    auto bars = column(3, std::move(RoundBossName), std::move(RoundBossHpSlider), std::move(RoundBossTimerSlider));
    auto goldexpRemainTxt = liveLabel([this] { return remainingText(); }, theme::onField);

    return row(10, image("icons/skull").size(56),
               column(3, bars.shownIf([this] { return boss() != nullptr; }),
                      goldexpRemainTxt.shownIf([this] { return !running({BossMode::RoundBoss}); }))
                   .centred()
                   .grow(),
               button("BossEvents::CancleBossEvent", "포기", theme::quiet, [this] { battle_.bosses.CancleBossEvent(); })
                   .width(90))
        .background(theme::glass)
        .padding(12, 8);
}

Make<Node> BossHud::tally() {
    constexpr double kPulseSeconds = 0.12;
    const auto text = [this] {
        return fmt::format("<color=#FC4136>{0}</color>\r\n<size=10>데미지</size>",
                           GetText(battle_.bosses.nowUserRankingDamage, 2));
    };
    return liveLabel(text, theme::onField.sized(48))
        .oneLine()
        .shownIf([this] { return running({BossMode::Ranking}); })
        .watch([this](Node& _RankingPos) {
            // Goes from 1 at the hit to 0 after 0.12 seconds. Halfway, at 0.06, the scale is 1.06;
            // a further hit starts it again at 1.12.
            const double pulse = std::max(0.0, 1 - (context_.time.realTime() - talliedAt_) / kPulseSeconds);
            _RankingPos.scale = Vec2{1, 1} * static_cast<float>(1 + 0.12 * pulse);
        });
}

void BossHud::addBanners() {
    add(caption("", 36).background(kRibbon).padding(20, 0).size(540, 76).at(anchor::top, {0, 404}).into(RoundBossTxt));
    add(label("", theme::onField.sized(28).colored(theme::gold)).at(anchor::top, {0, 364}).into(roundBossTitle_));

    // Slides in from the right: x runs from the canvas width to 0. The fade below shares the name,
    // so one restart replays both, and its delay keeps the banner readable first.
    tweens_.add("banner",
                {.ease = Ease::OutBack, .apply = [this](float t) { RoundBossTxt->position.x = kCanvas.x * (1 - t); }});
    tweens_.add("banner", {.delay = 1.3f, .apply = [this](float t) { RoundBossTxt->opacity = 1 - t; }});
    // The title comes from the left and, once in place, sets off its own fade, which waits another
    // second.
    tweens_.add("start", {.ease = Ease::OutBack,
                          .apply = [this](float t) { roundBossTitle_->position.x = -kCanvas.x * (1 - t); },
                          .onComplete = [this] { tweens_.play("finish"); }});
    tweens_.add("finish", {.delay = 1, .apply = [this](float t) { roundBossTitle_->opacity = 1 - t; }});
}

void BossHud::announce(BossMode mode, const std::string& banner) {
    RoundBossTxt->setText(banner);
    tweens_.restart("banner");
    // Other modes clear the title, or the heading of an earlier round boss would slide in again.
    roundBossTitle_->setText(mode == BossMode::RoundBoss ? fmt::format("{}라운드 보스 도전", context_.record.nowmap)
                                                         : "");
    // The fade is rewound before the slide starts; otherwise a title that faded out last time
    // would come in unseen.
    tweens_.rewind("finish");
    tweens_.restart("start");
}

}  // namespace ew
