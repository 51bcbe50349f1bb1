#pragma once

#include <optional>

#include "app/context.h"
#include "app/kit/widgets.h"
#include "app/shine_effect.h"
#include "platform/engine/tween.h"
#include "record/rewards.h"

namespace ew {

/// The game scene's frame: the money bar, the player's card, the two side columns and the main menu. It shows the
/// record as it stands; `GameScene` puts the buttons in.
class Hud {
public:
    /// Under the player's card and above the main menu.
    static constexpr float kTop = 178;
    static constexpr float kMenuHeight = 114;

    /// What must be read even over power save's cover goes into `above`, beside the scene.
    Hud(Context& context, Node& scene, Node& above);

    Node* MoneyInfo = nullptr;
    Node* mainMenu = nullptr;
    Node* leftColumn = nullptr;
    Node* rightColumn = nullptr;

    Button& addMenuButton(std::string_view name, std::string_view picture, std::string_view text, Action onClick);
    static Button& addSideButton(Node& column, std::string_view name, std::string_view picture, std::string_view text,
                                 Action onClick);

    /// The player's tier on the player's card.
    const ShineEffect& tierBadge() const { return *tierBadge_; }
    /// Where on the canvas a reward of that kind is counted, if it is.
    std::optional<Vec2> counterOf(RewardKind kind) const;
    /// Plays the banner that tells of new ranks.
    void showRankChange(int seasonBefore, int xpBefore);
    /// Shows the saving indicator for two seconds. It does not save.
    void SaveMotion();
    /// While power save covers the scene, the mark of failing saves stands above the cover.
    void keepReadableOver(bool covered);

private:
    Make<Node> counter(Currency currency, const BigInt& balance);
    Make<Node> playerCard();
    void showLevel(ProgressBar& xpSlider) const;
    /// Tells the player when commits begin to fail, and marks it until one is stored.
    Routine watchStoring();
    static Make<Node> unsavedMark();
    void showUnsaved(bool unsaved);

    Context& context_;
    EnumArray<Currency, Node*> counters_;
    Node* _rankingChangeUI = nullptr;
    ShineEffect* tierBadge_ = nullptr;
    Label* seasonLine_ = nullptr;
    Label* xpLine_ = nullptr;
    Node* _savingGO = nullptr;
    Node* unsavedMark_ = nullptr;
    /// The same, in the layer above power save's cover.
    Node* unsavedOverCover_ = nullptr;
    bool covered_ = false;
    Tweens tweens_;
    Routines routines_;
};

}  // namespace ew
