// Moves along a path: a smooth curve through every point, in order, from the
// first to the last, led in from the object when it stands elsewhere.
#include <vector>

#include "tween_fixture.h"

using namespace pal;
using namespace pal::test;

namespace {

struct TweenPathTest : TweenFixture {
    // Runs the tween in fine frames and records where the box is after each.
    std::vector<glm::vec3> trace(float seconds, float dt = 1 / 240.0f) {
        std::vector<glm::vec3> out;
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) {
            engine.frame(dt);
            out.push_back(box->position());
        }
        return out;
    }
    static size_t closestTo(const std::vector<glm::vec3>& trail, glm::vec3 p) {
        size_t best = 0;
        for (size_t i = 1; i < trail.size(); ++i)
            if (glm::distance(trail[i], p) < glm::distance(trail[best], p)) best = i;
        return best;
    }
};

}  // namespace

TEST_F(TweenPathTest, GoesThroughEveryPointInOrderAndEndsExactlyOnTheLast) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {4, 3, 0}, {1, 6, 2}, {7, 6, -1}, {8, 0, 0}};
    Tween::MovePath(*box, points, linear(2, done()));
    const auto trail = trace(2);
    // Per frame the box covers under 0.1 units, so it passes within that of each point.
    EXPECT_LT(glm::distance(trail.front(), points.front()), 0.1f);
    size_t previous = 0;
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        const size_t at = closestTo(trail, points[k]);
        EXPECT_LT(glm::distance(trail[at], points[k]), 0.1f) << "point " << k;
        EXPECT_GT(at, previous) << "point " << k << " out of order";
        previous = at;
    }
    EXPECT_EQ(trail.back(), points.back());
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
    // A linear path tween moves at an even pace: no frame's step is far off the mean.
    float total = 0, longest = 0;
    for (size_t i = 1; i < trail.size(); ++i) {
        total += glm::distance(trail[i], trail[i - 1]);
        longest = std::max(longest, glm::distance(trail[i], trail[i - 1]));
    }
    EXPECT_LT(longest, 1.1f * total / float(trail.size() - 1));
}

TEST_F(TweenPathTest, AnObjectAwayFromTheFirstPointFliesIntoThePathInsteadOfJumping) {
    box->setPosition({-3, 0, 0});
    Tween::MovePath(*box, {{0, 2, 0}, {3, 0, 0}}, linear(1));
    const auto trail = trace(1);
    EXPECT_LT(glm::distance(trail.front(), glm::vec3(-3, 0, 0)), 0.1f);
    EXPECT_LT(glm::distance(trail[closestTo(trail, {0, 2, 0})], glm::vec3(0, 2, 0)), 0.1f);
    EXPECT_EQ(trail.back(), glm::vec3(3, 0, 0));
}

TEST_F(TweenPathTest, ByLocalPointsUnderAParentAndBySpeedOverTheCurvesLength) {
    Object& parent = Object::create("parent");
    parent.setPosition({0, 10, 0});
    box->setParent(&parent, false);
    TweenParams p = linear(99, done());
    p.isLocal = true;
    p.speed = 1.5f;  // the points lie on a line 3 long: 2 s
    Tween::MovePath(*box, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, p);
    seconds(1.875f);
    EXPECT_TRUE(listener->calls.empty());
    seconds(0.125f);
    EXPECT_EQ(box->localPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(box->position(), glm::vec3(3, 10, 0));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
}
