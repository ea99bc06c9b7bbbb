/*
 * Animates a gallery diver in code. The controller only decides between Idle and Present, and
 * LateUpdate turns the current state and clip position into an offset, a tilt and a scale. The
 * "player" integer both allows the presentation and picks its movement.
 */
#include "scenes/gallery/diver_presentation.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace gallery {

using Mode = pal::AnimatorConditionMode;

std::shared_ptr<const pal::AnimatorController> diverPresentationAnimation() {
    static const auto controller = [] {
        auto c = std::make_shared<pal::AnimatorController>();
        c->addBool("isIdle", true);
        c->addInt("player", 0);
        c->addState({.name = "Idle", .length = 2.0f, .loop = true});
        c->addState({.name = "Present", .length = 0.9f, .loop = true});
        // A player of 0, the default, keeps the diver in Idle even when isIdle is off.
        c->addTransition("Idle", "Present").when("isIdle", Mode::IfNot).when("player", Mode::Greater, 0);
        c->addTransition("Present", "Idle").when("isIdle", Mode::If);
        return c;
    }();
    return controller;
}

void DiverPresentation::LateUpdate() {
    if (!animator) return;
    constexpr float kTau = 6.2831853f;
    const pal::AnimatorStateInfo state = animator->currentState();
    const float t = state.clipPosition();
    glm::vec2 offset(0.0f);
    float turn = 0, breath = 1;
    if (state.name == "Present") {
        // The movements repeat every three divers: 1 and 4 hop, 2 and 5 twirl, 3 and 6 wave.
        switch (animator->GetInteger("player") % 3) {
            case 1: offset.y = 60.0f * std::sin(t * kTau * 0.5f); break;  // hop
            case 2: turn = 12.0f * std::sin(t * kTau); break;             // twirl
            default: offset.x = 14.0f * std::sin(t * kTau * 2); break;    // wave
        }
    } else {
        breath = 1.0f + 0.02f * std::sin(t * kTau);
    }
    // All three are written each time, so a movement cut short leaves nothing behind. Any
    // placement set on this object itself is overwritten.
    pal::RectTransform::of(object()).setAnchoredPosition(offset);
    object().setLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
    object().setLocalScale({breath, breath, 1});
}

}  // namespace gallery
