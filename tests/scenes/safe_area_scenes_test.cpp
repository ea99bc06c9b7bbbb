// The safe area in every scene: the UI is laid out inside it when the scene
// starts, and again when it changes while the scene runs (a new safe area, a
// resized window), with the element keeping its place relative to the edges.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

#include "platform/app/screen.h"
#include "platform/ui/rect_transform.h"
#include "support/game_harness.h"

namespace {

struct Edge {
    const char* scene;
    const char* path;    // an element held to a corner or an edge of the canvas
    glm::vec2 toCorner;  // which corner of the safe area it follows: 0 left/bottom, 1 right/top
};

void PrintTo(const Edge& e, std::ostream* out) { *out << e.scene << " " << e.path; }

class SafeAreaScenes : public GameHarness, public ::testing::WithParamInterface<Edge> {
protected:
    // The element's rectangle on the screen: bottom-left and top-right corners.
    std::array<glm::vec2, 2> onScreen() {
        const auto c = pal::RectTransform::of(must(GetParam().path)).worldCorners();
        return {glm::vec2(c[0]), glm::vec2(c[2])};
    }
    // The point of the rectangle nearest to the corner it follows.
    glm::vec2 anchorPoint() {
        const auto r = onScreen();
        return glm::mix(r[0], r[1], GetParam().toCorner);
    }
    static void expectInside(const std::array<glm::vec2, 2>& r, pal::ScreenRect area) {
        EXPECT_GE(r[0].x, area.x - 0.5f);
        EXPECT_GE(r[0].y, area.y - 0.5f);
        EXPECT_LE(r[1].x, area.x + area.width + 0.5f);
        EXPECT_LE(r[1].y, area.y + area.height + 0.5f);
    }
};

TEST_P(SafeAreaScenes, TheUiFollowsTheSafeAreaAsItChanges) {
    installLevelTable();
    const pal::ScreenRect safe{60, 90, 960, 1700};
    pal::Screen::setSafeArea(safe);
    startScene(GetParam().scene);
    run(2.0);  // whatever grows in has grown
    expectInside(onScreen(), safe);
    const glm::vec2 before = anchorPoint();

    // The notch goes away while the scene runs: the element moves out to the screen's edge by the inset.
    pal::Screen::clearSafeArea();
    frames(1);
    const glm::vec2 inset = glm::mix(glm::vec2(-safe.x, -safe.y), glm::vec2(1080 - safe.x - safe.width, 1920 - safe.y - safe.height),
                                     GetParam().toCorner);
    EXPECT_NEAR(anchorPoint().x - before.x, inset.x, 0.5f);
    EXPECT_NEAR(anchorPoint().y - before.y, inset.y, 0.5f);

    // The window shrinks to half with a safe area of its own: laid out inside it again.
    pal::Screen::setSize(540, 960);
    pal::Screen::setSafeArea({20, 30, 500, 880});
    frames(1);
    expectInside(onScreen(), {20, 30, 500, 880});
}

INSTANTIATE_TEST_SUITE_P(Scenes, SafeAreaScenes,
                         ::testing::Values(Edge{"Main Manu", "Canvas/LowerBar", {0.5f, 0}},
                                           Edge{"Gallery", "Canvas/Back", {0, 1}},
                                           Edge{"Gallery", "Canvas/Coins", {1, 1}},
                                           Edge{"Gameplay1", "Canvas/HUD", {0.5f, 1}}),
                         [](const ::testing::TestParamInfo<Edge>& info) {
                             std::string name = std::string(info.param.scene) + "_" + info.param.path;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
