#pragma once

#include <functional>
#include <vector>

#include "platform/engine/node.h"

namespace ew {

/// What pop-ups share: the chat and money bars that rise above them, and closing the main menu's nine at once. The
/// pop-ups themselves are held by `GameScene`, which knows their types.
class PopUpManager {
public:
    void addBar(Node& bar);
    void addMenuPopUp(std::function<void()> close) { closers_.push_back(std::move(close)); }

    void highChat();
    void lowChat();
    /// Runs every menu pop-up's close operation, open or not, in the order in which they were added.
    void AllClosePopUps();

private:
    std::vector<Node*> bars_;
    std::vector<std::function<void()>> closers_;
};

}  // namespace ew
