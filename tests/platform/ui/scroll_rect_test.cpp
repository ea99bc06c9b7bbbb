// Scroll views: dragging, inertia with deceleration, elastic and clamped ends,
// and a button inside the content.
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_support.h"

using namespace pal;
using namespace uitest;
using Events = std::vector<std::string>;

namespace {

// A horizontal view 600 x 400 at the screen's centre (screen x 240..840) over
// content 3000 wide whose left edge is at the view's left edge when
// anchoredPosition.x is 0; the content holds a button near its left end.
struct UiScrollRect : UiTest {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;

    void SetUp() override {
        load([this] {
            Object& c = canvas();
            RectTransform& view = element(c, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
            view.object().addComponent<RectMask>();
            content = &element(view.object(), "Content", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 400}});
            item = &button(content->object(), "Item", {-1400, 0}, {200, 200}, events);  // screen x 240..440
            scroll = &view.object().addComponent<ScrollRect>();
            scroll->content = &content->object();
            scroll->vertical = false;
        });
        frame();
    }
    float x() const { return content->anchoredPosition().x; }
    // Drags from `from` by `step` pixels a frame for `steps` frames, then lets go.
    void fling(glm::vec2 from, float step, int steps) {
        press(from);
        for (int i = 1; i <= steps; ++i) moveTo(from + glm::vec2(step * float(i), 0));
        release();
    }
};

TEST_F(UiScrollRect, ADragMovesTheContentAndAFlingDeceleratesBy0135PerSecond) {
    content->setAnchoredPosition({-1000, 0});
    press(at(0, 0));
    for (int i = 1; i <= 10; ++i) moveTo(at(-30.0f * float(i), 0));
    EXPECT_TRUE(scroll->isDragging());
    // The drag took over at the first move, past the threshold: 270 of the 300 pixels.
    EXPECT_FLOAT_EQ(x(), -1270);
    release();
    EXPECT_FALSE(scroll->isDragging());
    const float v0 = scroll->velocity.x;
    EXPECT_LT(v0, -1000);  // close to the 1800 pixels a second of the drag
    const float x0 = x();
    frame(60);
    EXPECT_NEAR(scroll->velocity.x / v0, 0.135f, 1e-3f);
    EXPECT_LT(x(), x0 - 300);  // it kept gliding
}

TEST_F(UiScrollRect, AVelocitySetByCodeDeceleratesTheSameWayAndAPressStopsIt) {
    content->setAnchoredPosition({-1000, 0});
    scroll->velocity = {-1000, 0};
    frame(60);
    EXPECT_NEAR(scroll->velocity.x, -135, 0.5f);
    press(at(0, 0));
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
    const float held = x();
    frame(10);
    EXPECT_EQ(x(), held);
}

TEST_F(UiScrollRect, AVelocityThatIsNotANumberStopsTheContentWhereItIs) {
    content->setAnchoredPosition({-1000, 0});
    pal::log::Capture cap;
    scroll->velocity = {std::nanf(""), 0};
    frame(3);
    EXPECT_EQ(x(), -1000);
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
    EXPECT_TRUE(cap.contains(pal::LogLevel::Warning, "not a finite number"));
}

TEST_F(UiScrollRect, AnElasticEndStretchesUnderTheDragAndPullsBackOnRelease) {
    press(at(0, 0));
    for (int i = 1; i <= 10; ++i) moveTo(at(30.0f * float(i), 0));
    // Pulled 270 past the left end, it shows less than half of that.
    EXPECT_GT(x(), 50);
    EXPECT_LT(x(), 135);
    release();
    float previous = x();
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_LE(x(), previous);  // straight back, never past the end
        EXPECT_GE(x(), 0);
        previous = x();
    }
    EXPECT_NEAR(x(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
}

TEST_F(UiScrollRect, AClampedEndNeverLetsTheContentPass) {
    scroll->movementType = MovementType::Clamped;
    fling(at(0, 0), 30, 10);
    EXPECT_EQ(x(), 0);
    content->setAnchoredPosition({-2300, 0});
    fling(at(0, 0), -40, 10);
    frame(60);
    EXPECT_FLOAT_EQ(x(), -2400);  // the right end: 3000 - 600
}

TEST_F(UiScrollRect, ADragStartedOnAButtonInsideMovesTheContentAndCancelsTheClick) {
    fling(at(-200, 0), -30, 5);
    EXPECT_LT(x(), -100);
    EXPECT_EQ(take(), (Events{"Item.down", "Item.up"}));
    // Without the drag the button clicks as usual.
    scroll->StopMovement();
    content->setAnchoredPosition({0, 0});
    press(at(-200, 0));
    moveTo(at(-195, 0));  // within the threshold
    release();
    EXPECT_EQ(take(), (Events{"Item.down", "Item.up", "Item.click"}));
}

TEST_F(UiScrollRect, ContentScrolledOutOfTheViewCannotBePressed) {
    content->setAnchoredPosition({-150, 0});  // the button now spans screen x 90..290, the view starts at 240
    frame();
    press({230, 960});
    release();
    EXPECT_EQ(take(), Events{});
    press({250, 960});
    release();
    EXPECT_EQ(take(), (Events{"Item.down", "Item.up", "Item.click"}));
}

TEST_F(UiScrollRect, NormalizedPositionRunsFromTheStartToTheEnd) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0);
    scroll->velocity = {-500, 0};
    scroll->setNormalizedPosition({0.5f, 0});
    EXPECT_FLOAT_EQ(x(), -1200);
    EXPECT_EQ(scroll->velocity.x, 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
    scroll->setNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(x(), -2400);
}

}  // namespace
