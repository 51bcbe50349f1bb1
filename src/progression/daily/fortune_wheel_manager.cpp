/*
 * Runs the clover roulette: it takes the price of a turn, draws the winning sector, turns the
 * wheel to it and pays the prize. The result is fixed before the wheel moves, and the animation
 * only shows it. The prize waits in `owed_` until the spin ends or the saver signals a save,
 * whichever comes first, and then in `paid_` until it is shown. `_isStarted` holds off a second
 * turn and lets the end of a spin run once.
 */
#include "progression/daily/fortune_wheel_manager.h"

#include <charconv>

#include "app/alarm_manager.h"
#include "app/game_object_manager.h"
#include "app/reward_pop_up.h"
#include "app/system_check.h"
#include "platform/engine/tween.h"
#include "platform/services/clock.h"
#include "platform/services/preferences.h"
#include "platform/services/services.h"
#include "record/record_saver.h"

namespace ew {
namespace {

constexpr const char* LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";
constexpr std::chrono::seconds kFreeTurnInterval{10};
constexpr float kSpinSeconds = 4;
constexpr int kFullTurns = 5;
constexpr float kWheelSize = 560;

std::optional<DateTime> parseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // `from_chars` stops at the first character that does not fit, so the end is compared too:
    // "123x" would otherwise pass as 123. An empty text is an error and gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return DateTime::fromTicks(ticks);
}

}  // namespace

FortuneWheelManager::FortuneWheelManager(SceneContext& context) : context_(context), routines_(context.time) {
    editLayout() = {.flow = Flow::Column, .gap = 12};
    add(stack(stack(image("ui/wheel")).into(Circle), image("ui/wheelPointer").size(63, 77).at(anchor::top, {0, -18}),
              stack().size(120).into(hub_))
            .size(kWheelSize)
            .margin({0, 12, 0, 0}));
    for (std::size_t sector = 0; sector < Sectors.size(); ++sector) Circle->add(sectorFace(sector));

    auto NextFreeTurnTimerText = liveLabel([this] { return timerText(); }, theme::body);
    auto PaidTurnButton = turnButton("FortuneWheelManager::TurnWheelForCoins", theme::spend);
    auto FreeTurnButton = turnButton("FortuneWheelManager::TurnWheelForFree", theme::confirm);
    add(row(12, amount("icons/clock", std::move(NextFreeTurnTimerText)).centred().background(theme::well).width(190),
            PaidTurnButton.shownIf([this] { return !_isFreeTurnAvailable; }),
            FreeTurnButton.shownIf([this] { return _isFreeTurnAvailable; })));

    // Pays a prize that is still owed when a save is signalled in mid-spin, so that the price of
    // the turn is not saved without what it won.
    context.saver.saving.connect([this] { RewardCoins(); });
}

Make<Node> FortuneWheelManager::sectorFace(std::size_t sector) {
    const auto prize = [this, sector] { return wheelPrize(Sectors[sector].RewardValue, context_.record.userLevel); };
    // Turned back by the same angle that `TurnWheel` adds for this sector, so the two cancel out
    // and the winner comes to rest upright under the pointer.
    auto face =
        stack().with([&](Node& node) { node.rotation = -static_cast<float>(sectorAngle(sector, Sectors.size())); });
    if (!prize()) return face;
    auto ValueTextObject = liveLabel([prize] { return GetText(prize()->amount, 2); }, theme::heading.sized(26));
    return face.add(column(4, ValueTextObject.oneLine(), image(GameObjectManager::pictureOf(prize()->kind)).size(68))
                        .width(150)
                        .at(anchor::top, {0, 58}));
}

Make<Button> FortuneWheelManager::turnButton(std::string_view name, const BoxStyle& tone) {
    return buttonBox(name, tone, [this] { TurnWheel(); })
        .add(caption("돌리기 ", 28),
             amount(GameObjectManager::cloverImg, caption(std::to_string(kCloversPerTurn), 28), 40))
        .height(76)
        .grow()
        .enabledIf([this] { return !_isStarted; });
}

void FortuneWheelManager::TurnWheel() {
    if (_isStarted || waitsForDailyReset(context_)) return;
    // The refusals come before the price is taken. From here to `owed_` there is no wait, so a
    // turn that has been paid for has its prize recorded.
    if (const Result<> turn = payForTurn(context_.record); !turn) return context_.alarm.Alarm("알림", turn.error());
    const std::size_t winner = drawSector(Sectors, context_.random);
    owed_ = Sectors[winner].RewardValue;
    // Full turns on top of the sector's own angle: a sector at 90 degrees gives 90 + 5 * 360 =
    // 1890.
    _finalAngle = static_cast<float>(sectorAngle(winner, Sectors.size()) + kFullTurns * 360);
    _isStarted = true;
    routines_.start(spin());
}

Routine FortuneWheelManager::spin() {
    const Tween turning{
        .seconds = kSpinSeconds, .ease = Ease::SmootherStep, .time = TimeBase::Game, .apply = [this](float t) {
            Circle->rotation = mix(_startAngle, _finalAngle, t);
        }};
    co_await animate(context_.time, turning);
    finishSpin();
}

void FortuneWheelManager::finishSpin() {
    if (!std::exchange(_isStarted, false)) return;
    routines_.stopAll();
    // Brings 1890 back to 90, the same position, so the next spin starts where this one rests and
    // the angles do not grow from spin to spin.
    Circle->rotation = _startAngle = std::fmod(_finalAngle, 360.f);
    RewardCoins();
    context_.rewards.showPaid(std::exchange(paid_, {}));
}

void FortuneWheelManager::RewardCoins() {
    if (!owed_) return;
    // Empties `owed_` while paying, so a save and the end of the spin cannot both pay the same
    // prize. If a save came first, `paid_` keeps the result until `finishSpin` shows it.
    paid_ = payWheelPrize(context_.balances, *std::exchange(owed_, std::nullopt));
}

void FortuneWheelManager::startTimer() {
    if (_nextFreeTurnTime) return;
    Preferences& preferences = context_.services.preferences;
    std::optional<DateTime> last = parseTicks(preferences.getString(LAST_FREE_TURN_TIME_NAME, ""));
    if (!last) {
        last = context_.services.clock.localTime();
        preferences.setString(LAST_FREE_TURN_TIME_NAME, std::to_string(last->ticks()));
        preferences.save();
    }
    _nextFreeTurnTime = *last + kFreeTurnInterval;
}

void FortuneWheelManager::ResetTimer() {
    context_.services.preferences.remove(LAST_FREE_TURN_TIME_NAME);
}

std::string FortuneWheelManager::timerText() {
    if (!_nextFreeTurnTime) return {};
    const std::string left = countdownText(*_nextFreeTurnTime - context_.services.clock.localTime());
    // Once the countdown text has come back empty the flag stays set, even if the device's clock
    // is turned back. The two turn buttons are shown by this flag, so drawing the label is what
    // switches them.
    _isFreeTurnAvailable = _isFreeTurnAvailable || left.empty();
    return _isFreeTurnAvailable ? "Ready!" : left;
}

}  // namespace ew
