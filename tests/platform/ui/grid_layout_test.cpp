// Grid layout: where each active child lands for each constraint and start axis.
#include "platform/ui/grid_layout_group.h"
#include "ui_test_support.h"

using namespace pal;
using namespace uitest;

namespace {

struct GridCase {
    const char* name;
    GridConstraint constraint;
    int count;
    GridAxis axis;
    int children;
    // (column, row) of every child, in child order.
    std::vector<glm::ivec2> cells;
};

struct UiGridLayout : UiTest, ::testing::WithParamInterface<GridCase> {};

// A grid 350 x 500 with cells 100 x 80 and spacing 20 x 10: three columns fit
// its width (3 * 100 + 2 * 20 = 340), and six rows its height.
TEST_P(UiGridLayout, PlacesEachActiveChildInItsCell) {
    const GridCase& c = GetParam();
    RectTransform* grid = nullptr;
    std::vector<RectTransform*> kids;
    load([&] {
        Object& cv = canvas();
        grid = &element(cv, "Grid", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {350, 500}}, false);
        auto& g = grid->object().addComponent<GridLayoutGroup>();
        g.cellSize = {100, 80};
        g.spacing = {20, 10};
        g.constraint = c.constraint;
        g.constraintCount = c.count;
        g.startAxis = c.axis;
        // A hidden child between the first two takes no cell.
        for (int i = 0; i < c.children + 1; ++i) {
            // Odd pivots: the cell, not the pivot, decides where a child goes.
            kids.push_back(&element(grid->object(), "Cell" + std::to_string(i), {{0, 0}, {1, 1}, {0.25f, 0.75f}, {7, 7}, {5, 5}}));
            if (i == 1) kids.back()->object().setActive(false);
        }
    });
    kids.erase(kids.begin() + 1);
    frame();
    const glm::vec3 gridTopLeft = grid->worldCorners()[1];
    for (size_t i = 0; i < kids.size(); ++i) {
        SCOPED_TRACE(std::string(c.name) + ", child " + std::to_string(i));
        const auto corners = kids[i]->worldCorners();
        const glm::vec2 topLeft = glm::vec2(corners[1] - gridTopLeft);
        const glm::vec2 want(120.0f * float(c.cells[i].x), -90.0f * float(c.cells[i].y));
        EXPECT_NEAR(topLeft.x, want.x, 1e-3f);
        EXPECT_NEAR(topLeft.y, want.y, 1e-3f);
        EXPECT_NEAR(corners[2].x - corners[1].x, 100, 1e-3f);
        EXPECT_NEAR(corners[1].y - corners[0].y, 80, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UiGrid, UiGridLayout,
    ::testing::Values(
        GridCase{"flexible rows", GridConstraint::Flexible, 0, GridAxis::Horizontal, 5,
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        GridCase{"two columns", GridConstraint::FixedColumnCount, 2, GridAxis::Horizontal, 5,
                 {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        GridCase{"two rows", GridConstraint::FixedRowCount, 2, GridAxis::Horizontal, 5,
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        GridCase{"two columns filled downwards", GridConstraint::FixedColumnCount, 2, GridAxis::Vertical, 5,
                 {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        GridCase{"count below one acts as one", GridConstraint::FixedColumnCount, 0, GridAxis::Horizontal, 3,
                 {{0, 0}, {0, 1}, {0, 2}}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
