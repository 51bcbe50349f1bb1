/*
 * Keeps a count of markers for each reward tile and derives from it which tiles are lit and what
 * "+N" they read. Marking and unmarking change the light at once, but the text changes only
 * through showResults and clearCounts, so an unmarked cell keeps its old "+N" until it is cleared.
 * Results come back in the order in which addCell was called.
 */
#include "gacha/result_grid.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/game_object_manager.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

constexpr float kTileSide = 66;

/// Skills and relics bring their own frames.
Make<Node> itemPicture(RewardKind item) {
    auto picture = image(GameObjectManager::pictureOf(item));
    const auto* weapon = std::get_if<WeaponCode>(&item);
    if (!weapon) return picture;
    // A weapon shrinks to 82 percent of the tile, about 54 of 66, which leaves room for the frame
    // of its grade.
    return stack(image(GameObjectManager::frameOf(gradeOf(*weapon))), picture.size(kTileSide * 0.82f));
}

}  // namespace

ResultGrid::ResultGrid(int columns) {
    editLayout() = {.flow = Flow::Grid, .gap = 2, .columns = columns};
}

void ResultGrid::addCell(RewardKind item, std::function<std::string()> chance) {
    constexpr BoxStyle kLight{kClear, theme::gold.withAlpha(0.35f), 14, theme::selection.outline, 5};
    Cell& cell = cells_.emplace_back(Cell{item});
    add(column(
        0,
        stack(itemPicture(item), make().background(kLight).overlay().hidden().into(cell.light),
              label("", theme::onField.colored(theme::gold)).oneLine().at(anchor::bottomRight, {0, 2}).into(cell.count))
            .size(kTileSide)
            .into(cell.tile),
        liveLabel(std::move(chance), theme::note.sized(kSmallestText)).oneLine()));
}

void ResultGrid::changeMarkers(const std::vector<RewardKind>& items, int change) {
    for (Cell& cell : cells_) {
        // Duplicates count: three copies in a batch take the cell from 0 to 3, and unmarking the
        // same batch takes it back to 0.
        cell.markers += change * static_cast<int>(std::ranges::count(items, cell.item));
        cell.light->setVisible(cell.markers > 0);
    }
}

std::vector<ResultGrid::Result> ResultGrid::showResults() {
    std::vector<Result> results;
    for (const Cell& cell : cells_) {
        if (cell.markers == 0) continue;
        cell.count->setText(fmt::format("+{}", cell.markers));
        results.push_back({cell.item, cell.markers, stage()->canvasRect(*cell.tile).centre()});
    }
    return results;
}

void ResultGrid::clearCounts() {
    for (const Cell& cell : cells_) cell.count->setText("");
}

}  // namespace ew
