// Panels drawn from their sprite's outline, painted off-screen at every scale
// a grow-in or shrink passes through: every pixel well inside the rounded
// outline is the panel's, every pixel well outside it is the background. A
// gap, a sliver or a stray triangle shows up as a wrong pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/app/screen.h"
#include "platform/app/texture2d.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace pal;

namespace {

constexpr int kSide = 400;
// Edges fade out over one pixel beyond the outline; a pixel's centre lies up
// to half its diagonal from what it touches.
constexpr float kFringe = 2.0f;

struct PanelCoverage : ::testing::Test {
    Engine engine;
    Image* panel = nullptr;
    SpriteOutline outline;

    void SetUp() override { Screen::setSize(kSide, kSide); }
    void TearDown() override { Screen::reset(); }

    void build(SpriteOutline shape, glm::vec2 size) {
        outline = shape;
        engine.registerScene("Panels", 0, [this, size] {
            Object& cam = Object::create("Main Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>().backgroundColor = Color::black();
            Object& canvas = Object::create("Canvas");
            canvas.addComponent<Canvas>();
            Object& o = Object::create("Panel", &canvas);
            RectTransform& rt = RectTransform::of(o);
            rt.setSizeDelta(size);
            panel = &o.addComponent<Image>();
            // The picture is a plain square: were it drawn instead of the outline, the corners would show it.
            panel->sprite = std::make_shared<const Sprite>(
                Sprite{"frame", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' fill='#fff'/></svg>",
                       "", 8, 8, {0.5f, 0.5f}, outline, {}});
            panel->color = Color::white();
        });
        sdl::installHeadlessPictures(engine);
        engine.loadSceneNow("Panels");
        engine.frame(1 / 60.f);
    }

    // Wrong pixels of the panel at this scale: `inside` the panel's that are not, `outside` it that are.
    std::string wrongPixels(glm::vec2 scale) {
        panel->object().setLocalScale({scale, 1});
        engine.frame(1 / 60.f);
        Texture2D t(kSide, kSide);
        t.ReadPixels({0, 0, float(kSide), float(kSide)}, 0, 0);
        const auto corners = RectTransform::of(panel->object()).worldCorners();
        const glm::vec2 lo(corners[0]), hi(corners[2]);
        const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        const float perUnit = (hi.x - lo.x) / RectTransform::of(panel->object()).rect().size.x;
        const float r = std::min(outline.cornerRadius * perUnit, std::min(half.x, half.y));
        int holes = 0, spills = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Signed distance from the pixel's centre to the rounded outline.
                const glm::vec2 q = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - centre) - (half - r);
                const float d = glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
                const Rgba8 px = t.GetPixel32(x, y);
                if (d < -1.5f && px.g < 200) ++holes;  // the face or its border, both light
                if (d > kFringe && px.g > 10) ++spills;
            }
        if (holes == 0 && spills == 0) return "";
        std::ostringstream out;
        out << holes << " holes, " << spills << " pixels outside, at scale " << scale.x << " x " << scale.y;
        return out.str();
    }
};

struct Case {
    const char* name;
    SpriteOutline shape;
    glm::vec2 size;  // canvas units: 1080 x 1920 is the whole screen's reference
};

class PanelShapes : public PanelCoverage, public ::testing::WithParamInterface<Case> {};

TEST_P(PanelShapes, StayClosedAndInsideTheirOutlineAtEveryScale) {
    build(GetParam().shape, GetParam().size);
    for (float s : {0.0f, 0.004f, 0.02f, 0.07f, 0.15f, 0.3f, 0.5f, 0.73f, 0.9f, 0.99f, 1.0f})
        EXPECT_EQ(wrongPixels({s, s}), "");
    // A tween that scales one side ahead of the other.
    for (glm::vec2 s : {glm::vec2(1, 0.05f), glm::vec2(0.05f, 1), glm::vec2(0.6f, 0.3f)}) EXPECT_EQ(wrongPixels(s), "");
}

INSTANTIATE_TEST_SUITE_P(Frames, PanelShapes,
                         ::testing::Values(Case{"TallFrame", {64, 7, 0.85f}, {920, 1280}},
                                           Case{"WideFrame", {64, 7, 0.85f}, {1000, 300}},
                                           Case{"SmallBadge", {64, 7, 0.85f}, {280, 130}},
                                           Case{"Pill", {1.0e6f, 0, 1}, {460, 150}},
                                           Case{"TallPill", {1.0e6f, 0, 1}, {150, 520}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
