#pragma once
// Places the active children of its element in a grid of equal cells, from
// the top-left corner: along rows first (startAxis Horizontal) or down columns
// first (Vertical). The number of columns is as many as fit the element's
// width (Flexible), or fixed, or follows from a fixed number of rows. Each
// child is anchored at the top-left and sized to the cell. The UI system lays
// grids out every frame, before pointer events and again before drawing.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace pal {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Component {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows, at least 1

    void layout();

private:
    bool warnedCount_ = false;
};

}  // namespace pal
