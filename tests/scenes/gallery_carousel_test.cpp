// The diver carousel of the gallery (cells 400 wide, 100 apart: half a pitch
// of 250): its snap windows, focus scales, the glide, when a released drag
// snaps, the presentation animation and its buttons; and, on carousels built
// here, a second enable, a zero pitch and the "MainScene" start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gallery_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr float kCell = 400, kSpacing = 100, kHalfPitch = 250;
// A spot of the screen with no control on it, below the select button.
const glm::vec2 kEmptySpot{540, 150};

// Each test starts with the real gallery at rest on element 0, then reaches straight into the
// controller through these helpers. The fixture's SetUp has to come first, because it installs the
// services and clears the class-wide values before the scene is built.
class Carousel : public GalleryFixture {
protected:
    ScrollRectSnapController* c = nullptr;

    void SetUp() override {
        GalleryFixture::SetUp();
        startGallery();
        c = &carousel();
    }
    float S(int i) const { return c->snapPositions[size_t(i)]; }
    // Moves the content without advancing a frame, so nothing reacts until the test calls
    // SetCurrentCharacter or runs a frame.
    void placeAt(float x) { c->object().setLocalPosition({x, 0, 0}); }
    float x() const { return c->object().localPosition().x; }
    pal::ScrollRect& scroll() { return *c->object().parent()->getComponent<pal::ScrollRect>(); }
    float scaleOf(int i) const { return c->listOfCharacters[size_t(i)]->localScale().x; }
    // The Animator sits on the first child of each element, so that child has to stay first.
    pal::Animator& animatorOf(int i) { return *c->listOfCharacters[size_t(i)]->child(0)->getComponent<pal::Animator>(); }
};

TEST_F(Carousel, SnapPositionsFallByOnePitchAndAreSymmetric) {
    ASSERT_EQ(c->listOfCharacters.size(), 7u);
    EXPECT_EQ(c->currentCharCheckTemp, kHalfPitch);
    // With seven cells this is (600 + 2800) / 2 - 200 = 1500, and each further element lies 500
    // lower: 1000, 500, 0, -500, -1000, -1500.
    EXPECT_EQ(S(0), (kSpacing * 6 + kCell * 7) * 0.5f - kCell * 0.5f);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(S(i), S(i - 1) - (kCell + kSpacing));
    EXPECT_EQ(S(6), -S(0));
}

// S2 is 500 and S1 is 1000. An offset of 249.5 puts the content at 749.5, which is 250.5 from S1
// and 249.5 from S2: both windows hold it and index 1 wins. At 249 the distance to S1 is 251, just
// outside, so 2 is chosen.
TEST_F(Carousel, WindowsOverlapByOneUnitAndTheLowerIndexWins) {
    struct Case {
        float offset;
        int element;
    } cases[] = {{249, 2}, {249.5f, 1}, {250, 1}, {-250.5f, 2}, {-251, 3}, {0, 2}};
    for (const Case& k : cases) {
        // Cleared before each case, so that an index left by the case before cannot pass for a
        // fresh result.
        c->currentCharacter = -1;
        placeAt(S(2) + k.offset);
        c->SetCurrentCharacter();
        EXPECT_EQ(c->currentCharacter, k.element) << "at S2 + " << k.offset;
    }
    // Past the first element's window nothing is set.
    c->currentCharacter = 4;
    // This is 1500 + 251 = 1751, one unit beyond the reach of element 0, so the 4 set above has to
    // survive.
    placeAt(S(0) + kHalfPitch + 1);
    c->SetCurrentCharacter();
    EXPECT_EQ(c->currentCharacter, 4);
}

TEST_F(Carousel, AtRestTheCurrentElementIsFocusedAndHalfwayBothShareTheScale) {
    EXPECT_EQ(c->currentCharacter, 0);
    EXPECT_EQ(scaleOf(0), c->focusedElementScale);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(scaleOf(i), c->unfocusedElementsScale) << i;

    touchDown(kEmptySpot);  // held: no snapping
    // Position 250 is exactly between S2 (500) and S3 (0). The tie goes to the lower index, while
    // both scales are the mean of focused and unfocused.
    placeAt(S(2) - kHalfPitch);
    frames(1);
    EXPECT_EQ(c->currentCharacter, 2);
    const float half = (c->focusedElementScale + c->unfocusedElementsScale) / 2;
    EXPECT_NEAR(scaleOf(2), half, 1e-5f);
    EXPECT_NEAR(scaleOf(3), half, 1e-5f);
    EXPECT_EQ(x(), S(2) - kHalfPitch);
}

TEST_F(Carousel, WithLerpingSpeedOneTheGlideArrivesInOneFrame) {
    // A full step per frame lands on the snap position itself, hence the exact comparison, and the
    // arrival clears the lerping flag in that same frame.
    c->lerpingSpeed = 1;
    placeAt(S(2) + 200);
    frames(1);
    EXPECT_EQ(x(), S(2));
    EXPECT_FALSE(c->lerping);
    EXPECT_EQ(c->currentCharacter, 2);
}

TEST_F(Carousel, WithLerpingSpeedZeroItNeverMovesUntilAPressTakesItsOwnPlace) {
    // A zero step keeps the glide pending for ever; only the touch below ends it, and it leaves
    // the content where it was.
    c->lerpingSpeed = 0;
    placeAt(S(2) + 200);
    frames(30);
    EXPECT_EQ(x(), S(2) + 200);
    EXPECT_TRUE(c->lerping);
    touchDown(kEmptySpot);
    EXPECT_FALSE(c->lerping);
    EXPECT_EQ(x(), S(2) + 200);
}

TEST_F(Carousel, NoSnapAtAHundredUnitsASecondOrMoreNorAtASpeedThatIsNoNumber) {
    placeAt(S(1) + 200);
    scroll().velocity = {100, 0};
    frames(1);
    EXPECT_FALSE(c->lerping);
    EXPECT_EQ(c->currentCharacter, 1);  // it follows the content all the same

    // The limit applies to the size of the speed, so a fling in the other direction is held off as
    // well.
    scroll().velocity = {-100, 0};
    frames(1);
    EXPECT_FALSE(c->lerping);

    // Every ordered comparison with NaN is false, so a snap may only follow from the speed being
    // found below the limit, not from it failing to be above.
    scroll().velocity = {std::numeric_limits<float>::quiet_NaN(), 0};
    frames(1);
    EXPECT_FALSE(c->lerping);
    scroll().velocity = {0, 0};
    placeAt(S(1) + 200);

    // One unit below the limit is enough. The content was put back at 1200 first, since the frames
    // before may have moved it.
    scroll().velocity = {99, 0};
    frames(1);
    EXPECT_TRUE(c->lerping);
}

TEST_F(Carousel, AReleasedFlingSnapsInTheFirstFrameBelowAHundred) {
    const glm::vec2 centre(540, 960 + 80);
    touchDown(centre);
    for (int i = 1; i <= 8; ++i) touchMove(centre - glm::vec2(30.0f * float(i), 0));
    touchUp();
    int fastFrames = 0;
    bool snapped = false;
    for (int frame = 0; frame < 600 && !snapped; ++frame) {
        // Read before the frame runs, because the frame itself changes the velocity; read
        // afterwards, it would not be the value the decision was based on.
        const float speed = std::fabs(scroll().velocity.x);  // what this frame's step reads
        frames(1);
        snapped = c->lerping;
        if (speed >= 100) {
            EXPECT_FALSE(snapped) << "snapped at " << speed << " units a second";
            ++fastFrames;
        } else {
            EXPECT_TRUE(snapped) << "no snap at " << speed << " units a second";
        }
    }
    // Shows that the fling really was fast for a while, so the branch that forbids snapping was
    // exercised.
    EXPECT_GT(fastFrames, 10);
    ASSERT_TRUE(snapped);
    run(2.0);
    EXPECT_EQ(x(), S(c->currentCharacter));
}

TEST_F(Carousel, ThePresentationStartsTwoFramesAfterTheFirstArrival) {
    ASSERT_FALSE(animatorOf(0).GetBool("isIdle"));  // resting on the first diver
    // The "player" parameter is the element's index plus one while it presents itself, and 0 when
    // idle.
    EXPECT_EQ(animatorOf(0).GetInteger("player"), 1);

    tap(kForward);
    while (c->distance < 1) frames(1);  // the glide has begun
    EXPECT_TRUE(animatorOf(0).GetBool("isIdle"));  // back to idle as it leaves
    EXPECT_EQ(animatorOf(0).GetInteger("player"), 0);
    // Limits the wait to 300 frames, so a glide that fails to arrive fails the test instead of
    // hanging it.
    int guard = 0;
    while (c->distance >= 1 && ++guard < 300) frames(1);
    // This frame arrived; the animation waits for two more at rest.
    EXPECT_TRUE(animatorOf(1).GetBool("isIdle"));
    frames(1);
    EXPECT_TRUE(animatorOf(1).GetBool("isIdle"));
    frames(1);
    EXPECT_FALSE(animatorOf(1).GetBool("isIdle"));
    EXPECT_EQ(animatorOf(1).GetInteger("player"), 2);
}

TEST_F(Carousel, TheButtonsRespondByIndexAndAPressWithinTheLockMovesNothing) {
    pal::Button& backward = *c->BackwardButton;
    pal::Button& forward = *c->ForwardButton;
    EXPECT_FALSE(backward.interactable);
    EXPECT_TRUE(forward.interactable);

    c->ForwardButtonPressed();
    // Both calls come without a frame between them, so no time passes and the second one falls
    // inside the lock; without the lock the index would be 2.
    c->ForwardButtonPressed();  // within 0.1 s of the first
    EXPECT_EQ(c->currentCharacter, 1);
    EXPECT_FALSE(must(kSelect).getComponent<pal::Button>()->interactable);
    frames(1);
    EXPECT_TRUE(must(kSelect).getComponent<pal::Button>()->interactable);

    for (int i = 2; i <= 6; ++i) {
        // Waits out the 0.1 s lock, so that each of the five taps counts and the index goes from 1
        // to 6.
        run(0.15);
        tap(kForward);
    }
    run(1.5);
    EXPECT_EQ(c->currentCharacter, 6);
    EXPECT_TRUE(backward.interactable);
    EXPECT_FALSE(forward.interactable);
    // Calling the method directly goes round the disabled button and shows that the method itself
    // stops at the last element.
    c->ForwardButtonPressed();
    EXPECT_EQ(c->currentCharacter, 6);
}

TEST_F(Carousel, ASecondEnableBuildsTheListAfresh) {
    c->object().setActive(false);
    c->object().setActive(true);
    // If the lists were not emptied on enable, they would hold 14 entries here.
    EXPECT_EQ(c->listOfCharacters.size(), 7u);
    EXPECT_EQ(c->snapPositions.size(), 7u);
}

// Carousels of three elements built here, with the given cells and spacing,
// in a scene of the given name.
class BuiltCarousel : public FrontEnd {
protected:
    // Null until build has run, since the scene's builder sets it.
    ScrollRectSnapController* c = nullptr;

    void build(const std::string& scene, glm::vec2 cell, float spacing) {
        // The builder runs when the scene starts, after this statement is done, so the cell and
        // spacing are captured by value.
        engine().registerScene(scene, 40, [this, cell, spacing] {
            pal::Object& canvas = pal::Object::create("Canvas");
            canvas.addComponent<pal::Canvas>();
            pal::Object& window = pal::Object::create("Window", &canvas);
            pal::RectTransform::of(window);
            pal::ScrollRect& scroll = window.addComponent<pal::ScrollRect>();
            pal::Object& content = pal::Object::create("Content", &window);
            pal::RectTransform::of(content);
            scroll.content = &content;
            pal::GridLayoutGroup& grid = content.addComponent<pal::GridLayoutGroup>();
            grid.cellSize = cell;
            grid.spacing = {spacing, 0};
            for (int i = 0; i < 3; ++i) pal::RectTransform::of(pal::Object::create("E" + std::to_string(i), &content));
            c = &content.addComponent<ScrollRectSnapController>();
            // The controller gets the same sizes as the grid, so its snap positions match the
            // layout.
            c->cellSizeX = cell.x;
            c->cellSizeY = cell.y;
            c->spacing = spacing;
        });
        startScene(scene);
    }
};

TEST_F(BuiltCarousel, AZeroPitchIsReportedAndLeavesTheScalesAlone) {
    // Has to exist before build, because the error is reported while the scene starts.
    pal::log::Capture log;
    build("ZeroPitch", {0, 0}, 0);
    EXPECT_TRUE(log.contains(pal::LogLevel::Error, "no cell size and no spacing"));
    frames(10);
    for (const auto& e : c->listOfCharacters) {
        // Dividing a distance of 0 by a pitch of 0 would give NaN, which would then spread through
        // the scale.
        EXPECT_TRUE(std::isfinite(e->localScale().x));
        EXPECT_EQ(e->localScale().x, e.get() == c->listOfCharacters[0].get() ? c->focusedElementScale
                                                                                : c->unfocusedElementsScale);
    }
}

TEST_F(BuiltCarousel, InASceneNamedMainSceneItGlidesToTheSecondElementAtOnce) {
    // Three elements give snap positions 500, 0 and -500, so the second one rests at 0.
    build("MainScene", {400, 400}, 100);
    EXPECT_EQ(c->currentCharacter, 1);
    EXPECT_TRUE(c->lerping);
    EXPECT_EQ(c->newLerpPosition, glm::vec3(c->snapPositions[1], 0, 0));
    // The scroll view's elastic pull fights the glide until its speed dies away.
    run(6.0);
    EXPECT_EQ(c->object().localPosition().x, c->snapPositions[1]);
}

}  // namespace
