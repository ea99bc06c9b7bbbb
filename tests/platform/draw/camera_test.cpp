// The orthographic camera's mapping between screen pixels and the world.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"

using namespace pal;

namespace {
struct DrawCameraTest : ::testing::TestWithParam<std::pair<int, int>> {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::setSize(GetParam().first, GetParam().second);
        engine.registerScene("S", 0, [this] {
            Object& o = Object::create("Main Camera");
            o.setTag("MainCamera");
            o.setLocalPosition({3.0f, -2.0f, -10.0f});
            camera = &o.addComponent<Camera>();
            camera->orthographicSize = 8.0f;
        });
        engine.loadSceneNow("S");
    }
    void TearDown() override { Screen::reset(); }
};
}  // namespace

TEST_P(DrawCameraTest, ScreenAndWorldMapBothWaysAroundTheCameraPosition) {
    const float w = float(Screen::width()), h = float(Screen::height());
    EXPECT_EQ(Camera::main(), camera);
    // The screen's centre is the camera's position; its top edge is orthographicSize above.
    const glm::vec3 centre = camera->screenToWorld({w / 2, h / 2});
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -2.0f, 1e-4f);
    EXPECT_NEAR(centre.z, -10.0f, 1e-4f);
    EXPECT_NEAR(camera->screenToWorld({w / 2, h}).y, 6.0f, 1e-4f);
    // The width follows the screen's shape, with square pixels.
    EXPECT_NEAR(camera->screenToWorld({w, h / 2}).x, 3.0f + 8.0f * w / h, 1e-3f);
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(w, h), glm::vec2(17.5f, h - 3)}) {
        const glm::vec3 back = camera->worldToScreen(camera->screenToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    // z on the way out is the distance in front of the camera.
    EXPECT_NEAR(camera->worldToScreen({0, 0, 0}).z, 10.0f, 1e-4f);
}

TEST_P(DrawCameraTest, ATurnedCameraTurnsTheView) {
    camera->object().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    const float w = float(Screen::width()), h = float(Screen::height());
    // Screen up is world -x once the camera has turned a quarter counter-clockwise.
    const glm::vec3 top = camera->screenToWorld({w / 2, h});
    EXPECT_NEAR(top.x, 3.0f - 8.0f, 1e-3f);
    EXPECT_NEAR(top.y, -2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(DrawOnTwoScreens, DrawCameraTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{800, 480}));

TEST(DrawCamera, NoMainCameraWithoutATaggedActiveObject) {
    Engine engine;
    engine.registerScene("S", 0, [] {
        Object::create("untagged").addComponent<Camera>();
        Object& hidden = Object::create("hidden");
        hidden.setTag("MainCamera");
        hidden.addComponent<Camera>();
        hidden.setActive(false);
    });
    engine.loadSceneNow("S");
    EXPECT_EQ(Camera::main(), nullptr);
}
