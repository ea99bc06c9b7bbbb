#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"

namespace pal {

void AnimationSystem::add(Animator& animator) { animators_.add(animator, animator.creationSerial()); }

void AnimationSystem::remove(const Animator& animator) { animators_.remove(animator); }

void AnimationSystem::phase(Phase p) {
    if (p != Phase::Animation) return;
    const float dt = Time::deltaTime();
    // Hooks may show, hide, create or destroy animators while we go.
    for (const auto& entry : animators_.snapshot()) {
        Animator* a = entry.item.get();
        if (a && a->isActiveAndEnabled()) a->evaluate(dt);
    }
}

}  // namespace pal
