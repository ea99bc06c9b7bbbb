#pragma once
// Carries the running diver forward while its animator plays the run-up, so
// the diver leaves the cliff from its edge rather than from where it stood.
#include "platform/anim/animator.h"
#include "platform/core/component.h"

class RunUpMotion : public pal::Component {
public:
    pal::Handle<pal::Animator> animator;
    float speed = 2.4f;  // world units per second

    void LateUpdate() override;
};
