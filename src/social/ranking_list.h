#pragma once

#include "app/context.h"
#include "app/kit/widgets.h"
#include "platform/engine/routine.h"

namespace ew {

class ShineEffect;
class UserInfoPopUp;
struct RankingEntry;

enum class Board { Season, Experience };

/// The player's own line over the rows of one board, as the rankings and the dungeon hub show them. It takes the room
/// that its column has left. A tap on a row opens that player's card.
class RankingList : public Node {
public:
    RankingList(SceneContext& context, UserInfoPopUp& card);

    /// Fills the own line, and loads the rows afresh under an overlay of its own. A load under way is dropped. Should
    /// the load break, the error screen shows `errorCode` and the reason.
    void show(Board board, std::string errorCode);
    /// The season board shows the player's tier on it, and leaves it as it was for a number outside 1 to 18.
    ShineEffect& ownBadge() { return *_MyRankImg; }

private:
    Routine loadOrHalt(Board board, std::string errorCode);
    Routine load(Board board);
    Make<Button> rowOf(const RankingEntry& entry, Board board);

    SceneContext& context_;
    UserInfoPopUp& card_;
    Label* _MyRank = nullptr;
    Label* _MyNickName = nullptr;
    Label* _MyScore = nullptr;
    ShineEffect* _MyRankImg = nullptr;
    ScrollList* parentObject = nullptr;
    Node* Loading = nullptr;
    RoutineId loading_;
    Routines routines_;
};

}  // namespace ew
