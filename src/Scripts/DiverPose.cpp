#include "Scripts/DiverPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
constexpr float kTwoPi = 6.2831853f;

void turn(const pal::ObjectRef& limb, float degrees) {
    if (limb) limb->setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}
}  // namespace

DiverPose::Pose DiverPose::poseFor(const std::string& state, float clipPosition) {
    const float wave = std::sin(kTwoPi * clipPosition);
    Pose p;
    if (state == "Running") {
        const float stride = 38 * wave;
        p = {-12, -stride, stride, stride, -stride, -25 - 25 * std::max(0.0f, -wave), -25 - 25 * std::max(0.0f, wave)};
    } else if (state == "Aiming") {
        // Crouched to spring, arms drawn back.
        p = {-8, -55, -40, 30, 25, -45, -40};
    } else if (state == "Fly" || state == "Roll") {
        // Spread out: arms out like wings, knees apart, feet together. The
        // hands, knees, head and feet are the corners of the judged colliders,
        // so the lowest of them is the part that meets the water first. Rolling
        // holds the shape still; gliding, the hands lift a little and fall back.
        const float lift = state == "Fly" ? 2 + 2 * wave : 0;
        p = {0, 126 + lift, -126 - lift, -52, 52, 138, -138};
    } else {
        // Idle: standing, breathing.
        p = {0, 4 + 3 * wave, -4 - 3 * wave, 0, 0, 0, 0};
    }
    return p;
}

void DiverPose::LateUpdate() {
    if (!animator) return;
    const pal::AnimatorStateInfo state = animator->currentState();
    const Pose p = poseFor(state.name, state.clipPosition());
    turn(torso, p.torso);
    turn(armBack, p.armBack);
    turn(armFront, p.armFront);
    turn(thighBack, p.thighBack);
    turn(thighFront, p.thighFront);
    turn(shinBack, p.shinBack);
    turn(shinFront, p.shinFront);
}
