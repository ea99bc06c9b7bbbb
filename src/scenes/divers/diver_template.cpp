#include "scenes/divers/diver_template.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "Scripts/DiverPose.h"
#include "Scripts/Player.h"
#include "Scripts/RunUpMotion.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "scenes/divers/diver_animation.h"
#include "scenes/divers/diver_body.h"

namespace divers {

namespace {
// The flyer leaves the cliff leaning a little forward, feet first.
constexpr float kTakeOffLean = -10.0f;

pal::Object& runner(pal::Object& root, const DiverLook& look) {
    pal::Object& run = pal::Object::create("Runner", &root);
    pal::Animator& animator = run.addComponent<pal::Animator>(runnerAnimation());
    pal::Object& spine = pal::Object::create("Spine", &run);
    spine.setLocalPosition({0, kWaistHeight, 0});
    run.addComponent<Player>().playerSpine = &spine;
    DiverPose& pose = run.addComponent<DiverPose>();
    pose.animator = &animator;
    buildBody(spine, look, pose);
    run.addComponent<RunUpMotion>().animator = &animator;
    return run;
}

// The judged body parts, fixed to the flyer. In the air the diver spreads out
// (see DiverPose): arms out like wings, knees apart, feet together, so each
// judged part is one corner of the outline, in order round the body: the head
// on top, the chest box out to the hands, the thigh box out to the knees, the
// feet below. The shapes follow the drawn outline of every diver's look, so
// the lowest drawn part is the one that goes in first (to within a frame of
// rolling), and they share the turn out: the chest and the thighs about 60
// degrees each on either side, the head about 50 and the feet about 65.
void colliders(pal::Object& fly) {
    pal::Object& head = pal::Object::create("Head", &fly);
    head.setLocalPosition({0, 1.01f, 0});
    head.addComponent<pal::CircleCollider2D>().radius = 0.245f;

    pal::Object& chest = pal::Object::create("ChestCollider", &fly);
    chest.setLocalPosition({0.01f, 0.65f, 0});
    chest.addComponent<pal::BoxCollider2D>().size = {1.45f, 0.79f};

    pal::Object& thighs = pal::Object::create("UpLegCollider", &fly);
    thighs.setLocalPosition({0, -0.29f, 0});
    thighs.addComponent<pal::BoxCollider2D>().size = {1.5f, 0.68f};

    pal::Object& feet = pal::Object::create("Legs", &fly);
    feet.setLocalPosition({-0.1f, -0.78f, 0});
    feet.addComponent<pal::BoxCollider2D>().size = {0.23f, 0.1f};
}

pal::Object& flyer(pal::Object& root, const DiverLook& look) {
    pal::Object& fly = pal::Object::create("Flyer", &root);
    fly.setLocalRotation(glm::angleAxis(glm::radians(kTakeOffLean), glm::vec3(0, 0, 1)));
    pal::Animator& animator = fly.addComponent<pal::Animator>(flyerAnimation());
    DiverPose& pose = fly.addComponent<DiverPose>();
    pose.animator = &animator;
    pal::Object& waist = pal::Object::create("Waist", &fly);
    buildBody(waist, look, pose);
    colliders(fly);
    fly.setActive(false);
    return fly;
}
}  // namespace

pal::Object& buildDiver(const DiverLook& look) {
    pal::Object& root = pal::Object::create("Diver");
    runner(root, look);
    flyer(root, look);
    return root;
}

void registerDivers(pal::Engine& engine) {
    for (int n = 0; n < kDiverCount; ++n)
        engine.registerTemplate(std::to_string(n + 1), [n]() -> pal::Object& { return buildDiver(looks()[size_t(n)]); });
}

}  // namespace divers
