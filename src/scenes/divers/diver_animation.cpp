/*
 * Builds one state machine for the running diver and one for the flying diver. Each is made on the
 * first call and kept in a static, so later calls hand out the same const controller. Parameters
 * and states are matched by name, so a string changed here must change wherever it is set or read.
 */
#include "scenes/divers/diver_animation.h"

#include "hooks/Dive.h"
#include "hooks/RunToDive.h"
#include "hooks/idle.h"

namespace divers {

using Mode = pal::AnimatorConditionMode;

std::shared_ptr<const pal::AnimatorController> runnerAnimation() {
    static const auto controller = [] {
        auto c = std::make_shared<pal::AnimatorController>();
        c->addBool("ismakingAngle");
        c->addBool("CanRun");
        c->addState({.name = "Idle", .length = 2.4f, .loop = true});
        c->addState({.name = "Aiming", .length = 1, .loop = true});
        c->addState({.name = "Running", .length = 0.36f, .loop = true});
        // Running can be entered straight from Idle or by way of Aiming. No transition leads out
        // of Running or from Aiming back to Idle.
        c->addTransition("Idle", "Running").when("CanRun", Mode::If);
        c->addTransition("Aiming", "Running").when("CanRun", Mode::If);
        c->addTransition("Idle", "Aiming").when("ismakingAngle", Mode::If);
        c->addHook<idle>("Idle");
        c->addHook<RunToDive>("Running");
        return c;
    }();
    return controller;
}

std::shared_ptr<const pal::AnimatorController> flyerAnimation() {
    static const auto controller = [] {
        auto c = std::make_shared<pal::AnimatorController>();
        c->addBool("Rolling");
        c->addState({.name = "Fly", .length = 0.8f, .loop = true});
        c->addState({.name = "Roll", .length = 1, .loop = true});
        c->addTransition("Fly", "Roll").when("Rolling", Mode::If);
        // The same bool is tested both ways, so the state follows Rolling in either direction.
        c->addTransition("Roll", "Fly").when("Rolling", Mode::IfNot);
        c->addHook<Dive>("Fly");
        return c;
    }();
    return controller;
}

}  // namespace divers
