/*
 * Moves the registered bars between the layers below and above `layer::popUp`, and runs the close
 * operations. The bars are not owned and must outlive it.
 */
#include "app/pop_up_manager.h"

#include "app/kit/theme.h"

namespace ew {

void PopUpManager::addBar(Node& bar) {
    bars_.push_back(&bar);
    bar.setOrder(layer::lowBars);
}

void PopUpManager::highChat() {
    for (Node* bar : bars_) bar->setOrder(layer::highBars);
}

void PopUpManager::lowChat() {
    for (Node* bar : bars_) bar->setOrder(layer::lowBars);
}

// A close operation must not add another one, which could invalidate this loop.
void PopUpManager::AllClosePopUps() {
    for (const auto& close : closers_) close();
}

}  // namespace ew
