// The exact overlap test between collider shapes, one table for every pair of kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/physics/shape2d.h"

using namespace pal;

namespace {
// Checks penetration and bounds on boxes, circles and capsules against depths worked out by hand.
// Depth is the shortest distance that would push two shapes apart, and no value means that they do
// not overlap, which includes shapes that only touch. Angles are in radians, and a box is given by
// its centre and half its size.
constexpr float kQuarterTurn = 1.5707963f;
constexpr float kEighthTurn = 0.7853982f;

struct Case {
    const char* what;
    Shape2D a;
    Shape2D b;
    std::optional<float> depth;
};
}  // namespace

TEST(PhysicsShapes, PenetrationDepthOfEveryPairOfKinds) {
    // Half sizes of 1 make this box reach from -1 to 1 on both axes.
    const Shape2D unitBox = Shape2D::box({0, 0}, {1, 1}, 0);
    // Some depths worked out: the turned box's corner reaches sqrt(2), about 1.414, past the
    // other's side at 1.3. The circle centred inside the box must travel 0.2 to the side plus its
    // radius 0.1. The inner box has to move 3 + 1 = 4 to get out. The crossing capsules need half
    // a spine plus both radii, 1 + 0.25 + 0.25. The capsule through the box leaves upwards, 0.5 +
    // 0.1.
    const Case cases[] = {
        {"boxes overlapping side by side", unitBox, Shape2D::box({1.5f, 0}, {1, 1}, 0), 0.5f},
        {"boxes that only touch", unitBox, Shape2D::box({2, 0}, {1, 1}, 0), std::nullopt},
        {"a corner of a turned box reaches in", Shape2D::box({0, 0}, {1, 1}, kEighthTurn),
         Shape2D::box({2.3f, 0}, {1, 1}, 0), std::sqrt(2.0f) - 1.3f},
        {"the same box unturned stays clear", unitBox, Shape2D::box({2.3f, 0}, {1, 1}, 0), std::nullopt},
        {"a long box turned upright reaches a point above", Shape2D::box({0, 0}, {2, 0.1f}, kQuarterTurn),
         Shape2D::circle({0, 1.5f}, 0.1f), 0.2f},
        {"circles", Shape2D::circle({0, 0}, 1), Shape2D::circle({1.5f, 0}, 1), 0.5f},
        {"a circle at a box's side", unitBox, Shape2D::circle({1.5f, 0}, 1), 0.5f},
        {"a circle whose centre is inside a box", unitBox, Shape2D::circle({0.8f, 0}, 0.1f), 0.3f},
        {"a box inside a box", Shape2D::box({0, 0}, {3, 3}, 0), unitBox, 4.0f},
        {"a circle beside a capsule's spine", Shape2D::capsule({0, -1}, {0, 1}, 0.5f),
         Shape2D::circle({0.9f, 0.5f}, 0.5f), 0.1f},
        {"a circle at a capsule's round end", Shape2D::capsule({0, -1}, {0, 1}, 0.5f),
         Shape2D::circle({0, 1.9f}, 0.5f), 0.1f},
        {"a circle clear of a capsule's end", Shape2D::capsule({0, -1}, {0, 1}, 0.5f),
         Shape2D::circle({0, 2.1f}, 0.5f), std::nullopt},
        {"capsules crossing", Shape2D::capsule({0, -1}, {0, 1}, 0.25f), Shape2D::capsule({-1, 0}, {1, 0}, 0.25f),
         1.5f},
        {"a capsule clear of a box's side", unitBox, Shape2D::capsule({1.3f, 0}, {3, 0}, 0.2f), std::nullopt},
        {"a capsule at a box's side", unitBox, Shape2D::capsule({1.1f, 0}, {3, 0}, 0.2f), 0.1f},
        {"a capsule's end at a box's corner", unitBox, Shape2D::capsule({1.2f, 1.2f}, {3, 3}, 0.3f),
         0.3f - std::sqrt(0.08f)},
        {"a capsule through a box, ends outside", unitBox, Shape2D::capsule({-3, 0.5f}, {3, 0.5f}, 0.1f), 0.6f},
        {"a box of no size is a point, not a plane", Shape2D::box({0, 0}, {0, 0}, 0),
         Shape2D::circle({5, 0}, 1), std::nullopt},
        {"a flat box is a segment", Shape2D::box({0, 0}, {2, 0}, 0), Shape2D::circle({1.5f, 0.5f}, 1), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The depth must not depend on the order of the arguments, so each pair is tried both
        // ways.
        for (bool swapped : {false, true}) {
            const auto depth = swapped ? penetration(c.b, c.a) : penetration(c.a, c.b);
            // Stops the test on a mismatch, as both values are read below once one is known to
            // exist.
            ASSERT_EQ(depth.has_value(), c.depth.has_value());
            if (depth) {
                EXPECT_NEAR(*depth, *c.depth, 1e-4f);
            }
        }
    }
}

TEST(PhysicsShapes, BoundsHoldTheTurnedShape) {
    // An eighth of a turn points the corners along the axes, sqrt(2) from the centre, so min.x is
    // 1 - 1.414 and max.y is 1.414.
    const Bounds2D b = Shape2D::box({1, 0}, {1, 1}, kEighthTurn).bounds();
    EXPECT_NEAR(b.min.x, 1 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.y, std::sqrt(2.0f), 1e-5f);
    // The radius is added around the spine: 0 - 0.5 sideways and 1 + 0.5 at the top.
    const Bounds2D c = Shape2D::capsule({0, -1}, {0, 1}, 0.5f).bounds();
    EXPECT_FLOAT_EQ(c.min.x, -0.5f);
    EXPECT_FLOAT_EQ(c.max.y, 1.5f);
}
