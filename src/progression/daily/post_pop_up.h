#pragma once

#include "app/kit/pop_up.h"
#include "progression/daily/presents.h"

namespace ew {

class RedDotManager;

/// Appends a present that expires in `day` days. False, with nothing written, without the server's time or the
/// mailbox, and for a field that holds "/" or "&".
Task<bool> GivePresent(SceneContext& context, std::string type, int gaesu, std::string title, std::string nae, int day);

/// The mailbox. It is read anew on every opening and after every claim.
class PostPopUp : public PopUp {
public:
    PostPopUp(SceneContext& context, RedDotManager& badges);

    void OpenPostPopUp();
    void ClosePostPopUp();
    /// One commit holds the reward and takes the entry, with those that had expired, out of the value as it then
    /// stands. A row that is not listed pays nothing.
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
