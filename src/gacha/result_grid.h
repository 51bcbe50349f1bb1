#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/kit/widgets.h"
#include "record/rewards.h"

namespace ew {

/// Everything that one kind of draw can yield, each over its chance, and how often it was drawn just now.
class ResultGrid : public Node {
public:
    struct Result {
        RewardKind item;
        int count;
        Vec2 at;  ///< On the canvas.
    };

    explicit ResultGrid(int columns);

    void addCell(RewardKind item, std::function<std::string()> chance);

    /// Places a marker for each of the items. A cell is lit while it holds any.
    void mark(const std::vector<RewardKind>& items) { changeMarkers(items, 1); }
    void unmark(const std::vector<RewardKind>& items) { changeMarkers(items, -1); }
    /// Writes "+N" on each cell that holds markers, and gives those cells.
    std::vector<Result> showResults();
    void clearCounts();

private:
    struct Cell {
        RewardKind item;
        int markers = 0;
        Node* tile = nullptr;
        Node* light = nullptr;
        Label* count = nullptr;
    };

    void changeMarkers(const std::vector<RewardKind>& items, int change);

    std::vector<Cell> cells_;
};

}  // namespace ew
