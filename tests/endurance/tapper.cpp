/*
 * Carries out the random deeds of the endurance tests and recognises the states they ask about.
 * Controls are known by their names alone: parts of a name tell which ones quit the game, which
 * lead back and which mean that the field is open. Every choice draws from the one seeded
 * generator, so an added or removed draw changes all the play that follows it. The main deeds note
 * themselves before they act, so that a failure's story includes the deed that was under way.
 */
#include "endurance/tapper.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "game/application.h"
#include "platform/engine/image.h"

namespace ew {
namespace {

constexpr std::string_view kFieldButton = "SettingPopUpManager::OpenSettingPopUpp";
constexpr Fault kFaults[] = {Fault::Database, Fault::Http, Fault::Chat, Fault::Time};

// Besides the stored coupon, these hold separators, line breaks, unclosed tags, format marks,
// great length and broken UTF-8: "\xea\xb0" lacks the last of its three bytes, and "\xff" is never
// valid.
const std::string kTexts[] = {"",         "GIFT",          "안녕하세요",
                              "a/b&c.",   "¶[earn]\r\n¶x", "<color=red><size=9999>{0}%s</color",
                              "\xea\xb0", "😀\t\xff",       std::string(3000, 'W')};

bool mentions(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return name.find(word) != std::string_view::npos; });
}

bool endsTheGame(std::string_view control) {
    return mentions(control, {"::gameStop", "::saveAndExit"});
}

// The search heeds case and spelling, so each variant that the control names use needs its own
// entry.
bool leadsBack(std::string_view control) {
    return mentions(control, {"Close", "close", "Cloce", "CanCel", "clickshortchat"});
}

// A hidden node hides its whole branch, so a spinner below it does not count.
bool showsSpinner(const Node& node) {
    if (!node.visible()) return false;
    const auto* image = dynamic_cast<const Image*>(&node);
    return (image && image->picture() == "icons/spinner") ||
           std::ranges::any_of(node.children(), [](const auto& child) { return showsSpinner(*child); });
}

}  // namespace

Stage& Tapper::stage() {
    return player_.driver().application()->stage();
}

std::string Tapper::chooseControl() {
    // By operation, so that a list of a hundred rows weighs no more than one button.
    std::map<std::string, std::vector<std::string>> operations;
    // Rows that differ only after the "(" share one entry. A name without one is its own
    // operation, since substr then takes all of it.
    for (std::string& name : player_.controls()) {
        if (!endsTheGame(name)) operations[name.substr(0, name.find('('))].push_back(std::move(name));
    }
    if (operations.empty()) return {};
    const auto draw = [&] {
        return std::next(operations.begin(), random_.range(0, static_cast<int>(operations.size())));
    };
    // Looks without inserting, because an entry of zero uses would count in operationsUsed().
    const auto usesOf = [&](const std::string& operation) { return uses_.contains(operation) ? uses_[operation] : 0; };
    auto chosen = draw();
    const auto rival = draw();
    // An operation that leads back wins only if both draws lead back: with 2 such among 10, that
    // is 4 times in 100 and not 20. Otherwise the less used one wins, and a tie keeps the first.
    if (leadsBack(chosen->first) || (!leadsBack(rival->first) && usesOf(rival->first) < usesOf(chosen->first))) {
        chosen = rival;
    }
    ++uses_[chosen->first];
    return anyOf(chosen->second);
}

void Tapper::useAControl() {
    const std::string control = chooseControl();
    if (control.empty()) return;
    note(control);
    // When the control takes the text, the deed is done. Otherwise it is pressed below, for up to
    // 1.5 seconds if its name has "PointerDown" or one time in 30, and else for zero seconds.
    if (player_.driver().type(control, anyOf(kTexts))) return;
    player_.hold(mentions(control, {"PointerDown"}) || oneIn(30) ? random_.range(0.f, 1.5f) : 0, control);
}

void Tapper::fumble() {
    const Vec2 from = anyPoint();
    const Vec2 to = anyPoint();
    note(fmt::format("drag from {} {} to {} {}", from.x, from.y, to.x, to.y));
    // Found out before the pointer goes down, since a press that starts on a quit button must be
    // cancelled below and never released.
    const bool onAQuitButton = std::ranges::any_of(player_.driver().controls(), [&](const PlacedControl& control) {
        return endsTheGame(control.name) && control.rect.contains(from);
    });
    stage().wheel(from, random_.range(-900.f, 900.f));
    stage().pointerDown(from);
    player_.frames(random_.range(0, 10));
    stage().pointerMove(to);
    // The frames or the move may have ended the game, and then no more input is sent.
    if (player_.driver().ended()) return;
    stage().composeText("ㅎ");
    if (oneIn(2)) stage().typeText(anyOf(kTexts));
    stage().pressKey(anyOf(std::array{Stage::Key::Backspace, Stage::Key::Enter, Stage::Key::Escape}));
    if (oneIn(3) || onAQuitButton) {
        stage().pointerCancel();
    } else {
        stage().pointerUp(to);
    }
    player_.driver().platform().settle();
    player_.frames();
}

void Tapper::linger() {
    // One time in 40 the wait may reach 65 seconds, long enough to pass a full minute.
    const float seconds = random_.range(0.f, oneIn(40) ? 65.f : 1.f);
    note(fmt::format("wait {}", seconds));
    player_.wait(seconds);
}

void Tapper::switchAFault() {
    const Fault fault = anyOf(kFaults);
    // Off is twice as likely as on. A fault that is on stays so until a later draw of the same
    // kind or endFaults() turns it off.
    const bool on = oneIn(3);
    note(fmt::format("fault {} {}", static_cast<int>(fault), on ? "on" : "off"));
    player_.fault(fault, on);
}

void Tapper::endFaults() {
    for (const Fault fault : kFaults) player_.fault(fault, false);
}

void Tapper::draw() {
    screen_.draw(stage());
}

bool Tapper::gameIsOver() {
    return player_.driver().ended() || player_.canTap("gameStop");
}

bool Tapper::showsLoadingOverlay() {
    stage().present();
    return showsSpinner(stage().root());
}

bool Tapper::returnToField() {
    // A long list of rewards, or a run of draws, takes its time.
    constexpr int kTries = 120;
    // Waits up to 30 seconds of play, 120 times 0.25. A game that is over also returns true, so
    // callers who care must ask gameIsOver() themselves.
    for (int tried = 0; tried < kTries; ++tried) {
        if (gameIsOver() || player_.canTap(kFieldButton)) return true;
        std::vector<std::string> exits = player_.controls();
        std::erase_if(exits, std::not_fn(leadsBack));
        // A random exit, so that one which does nothing cannot hold up the others. These taps are
        // not noted and do not count as uses.
        if (!exits.empty()) player_.tap(anyOf(exits));
        player_.wait(0.25);
    }
    return false;
}

void Tapper::note(std::string deed) {
    constexpr std::size_t kRemembered = 25;
    deeds_.push_back(std::move(deed));
    if (deeds_.size() > kRemembered) deeds_.pop_front();
}

std::string Tapper::story() {
    return fmt::format("after: {}\ncontrols: {}\ntexts: {}", fmt::join(deeds_, ", "),
                       fmt::join(player_.controls(), ", "), fmt::join(player_.texts(), " | "));
}

}  // namespace ew
