#pragma once
// Evaluates every active animator once per frame, in Phase::Animation (after
// tweens, before LateUpdate), in the order the animators were created.
#include "platform/core/creation_order.h"
#include "platform/core/engine.h"

namespace pal {

class Animator;

class AnimationSystem : public System {
public:
    // Animators join while they are active and enabled.
    void add(Animator& animator);
    void remove(const Animator& animator);

    void phase(Phase p) override;

private:
    CreationOrderedList<Animator> animators_;
};

}  // namespace pal
