#include "scenes/arena/arena_scene.h"

#include <memory>

#include "Scripts/CameraFollow.h"
#include "Scripts/GameManager.h"
#include "Scripts/PlayerControllerTest.h"
#include "Scripts/WaterCollision.h"
#include "scenes/share/share_button.h"
#include "platform/anim/animator.h"
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "scenes/arena/arena_geometry.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_world.h"
#include "scenes/arena/safe_area_framing.h"
#include "scenes/arena/ui_kit.h"

namespace arena {

namespace {
// The camera's animator can zoom out for levels with more cliffs in view;
// no level asks for it yet, so it only holds the parameter.
std::shared_ptr<const pal::AnimatorController> cameraAnimation() {
    static const auto controller = [] {
        auto c = std::make_shared<pal::AnimatorController>();
        c->addBool("CamZoomOut");
        c->addState({.name = "Framed", .length = 1, .loop = true});
        return c;
    }();
    return controller;
}

GameManager& buildCamera(const ArenaLook& look) {
    pal::Object& camera = pal::Object::create("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, (geometry::kViewBottom + geometry::kViewTop) / 2, geometry::kCameraZ});
    pal::Camera& view = camera.addComponent<pal::Camera>();
    view.orthographicSize = (geometry::kViewTop - geometry::kViewBottom) / 2;
    view.backgroundColor = look.skyTop;
    SafeAreaFraming& framing = camera.addComponent<SafeAreaFraming>();
    framing.bottom = geometry::kViewBottom;
    framing.top = geometry::kViewTop;
    camera.addComponent<pal::Animator>(cameraAnimation());
    return camera.addComponent<GameManager>();
}
}  // namespace

void buildArena(const ArenaLook& look) {
    // Creation order is start order: the level controller places the diver
    // before the dive control reads where the dive will end.
    GameManager& gm = buildCamera(look);
    WaterCollision& water = buildWorld(look, gm);
    // After the framing on the same object: it moves the framed camera.
    CameraFollow& follow = gm.object().addComponent<CameraFollow>();
    follow.level = &gm;
    follow.water = &water;
    PlayerControllerTest& diveControl = pal::Object::create("DiveControl").addComponent<PlayerControllerTest>();

    pal::Object& canvas = ui::sceneCanvas();
    // Back to front.
    buildHud(canvas, gm);
    buildStatusPanel(canvas, gm);
    EntryMark& mark = buildEntryMark(gm, water);
    buildControlOverlay(canvas, gm, diveControl);
    buildCoach(canvas, gm, diveControl, mark);
    buildTargetPanel(canvas, gm);
    buildTutorialPanel(canvas, gm);
    buildResultPanel(canvas, gm);
    buildSecondChancePanel(canvas, gm);
    buildRewardLayer(canvas, gm);
    buildExitPanel(canvas, gm);
    scenes::showShareResultsOn(canvas, *gm.toast);
    buildReplay(canvas, gm);
}

}  // namespace arena
