#pragma once

#include "app/kit/pop_up.h"
#include "progression/daily/presents.h"

namespace ew {

class RedDotManager;

/// The mailbox. It is read anew on every opening and after every claim.
class PostPopUp : public PopUp {
public:
    PostPopUp(SceneContext& context, RedDotManager& badges);

    void OpenPostPopUp();
    void ClosePostPopUp();
    /// Claims the row, shows its tiles and reads the mailbox again.
    void GetPresent(std::size_t row);

private:
    Routine GetPost();
    Make<Node> PresentPush(std::size_t row, DateTime now);

    SceneContext& context_;
    RedDotManager& badges_;
    ScrollList* _parent = nullptr;
    Node* _none = nullptr;
    Mailbox mailbox_;
    RoutineId filling_;
};

}  // namespace ew
