/*
 * Arranges the active children in a grid hung from the top-left corner of this object's rectangle.
 * It gathers the cells, settles how many go on a line, then derives each cell's column and row
 * from its index alone. Every run overwrites the children's anchors, size and position but
 * respects their pivots, so changes made to those by hand do not survive a layout.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace pal {
namespace {
// Cells of `cell` with `gap` between them that fit in `length`; unbounded when
// a cell takes no room.
int cellsThatFit(float length, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    // n cells have only n - 1 gaps, so one gap is added to the length before dividing: 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that fits exactly, and one cell is placed even where none fits.
    return std::max(1, int(std::floor((length + gap + 0.001f) / (cell + gap))));
}
// Rounds up, so a part-filled line counts: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::layout() {
    RectTransform* self = object().getComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> cells;
    for (auto& child : object().children())
        if (child->activeSelf() && !child->destroyPending())
            if (auto* rt = child->getComponent<RectTransform>()) cells.push_back(rt);
    if (cells.empty()) return;

    if (constraint != GridConstraint::Flexible && constraintCount < 1 && !warnedCount_) {
        warnedCount_ = true;
        log::warning("GridLayoutGroup on '" + object().path() + "': constraintCount " +
                     std::to_string(constraintCount) + " is below 1; using 1");
    }
    const int fixed = std::max(1, constraintCount);
    const int n = int(cells.size());
    const glm::vec2 area = self->rect().size;
    int columns = 0, rows = 0;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            rows = ceilDiv(n, columns);
            break;
        case GridConstraint::FixedRowCount:
            rows = fixed;
            columns = ceilDiv(n, rows);
            break;
        case GridConstraint::Flexible:
            columns = cellsThatFit(area.x, cellSize.x, spacing.x);
            rows = cellsThatFit(area.y, cellSize.y, spacing.y);
            break;
    }
    // Capping at n tames the INT_MAX of an unbounded line, and as n is at least 1 here the
    // divisions below never divide by zero.
    const int perLine = std::min(startAxis == GridAxis::Horizontal ? columns : rows, n);

    for (int i = 0; i < n; ++i) {
        const int along = i % perLine, across = i / perLine;
        const int column = startAxis == GridAxis::Horizontal ? along : across;
        const int row = startAxis == GridAxis::Horizontal ? across : along;
        RectTransform& cell = *cells[size_t(i)];
        // With both anchors on one point, sizeDelta is the cell's whole size and positions count
        // from the top-left corner.
        cell.setAnchorMin({0.0f, 1.0f});
        cell.setAnchorMax({0.0f, 1.0f});
        cell.setSizeDelta(cellSize);
        // From the top-left corner of the grid to the cell's pivot.
        const glm::vec2 corner{(cellSize.x + spacing.x) * float(column), -(cellSize.y + spacing.y) * float(row)};
        const glm::vec2 pivot = cell.pivot();
        // y grows upwards, so rows go negative. A 100 x 80 cell with spacing 10 and a central
        // pivot, in column 1 and row 1, has its corner at (110, -90) and its pivot at (160, -130).
        cell.setAnchoredPosition(corner + glm::vec2(cellSize.x * pivot.x, -cellSize.y * (1.0f - pivot.y)));
    }
}

}  // namespace pal
