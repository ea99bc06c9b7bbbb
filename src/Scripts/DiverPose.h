#pragma once
// Poses a diver's limbs from the state its animator plays, so the diver on
// screen idles, aims, runs, flies and tucks. Runs after the animators, every
// frame. The judged colliders do not hang on these limbs: a pose changes what
// is seen, never which body part meets the water first.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class DiverPose : public pal::Component {
public:
    pal::Handle<pal::Animator> animator;
    pal::ObjectRef torso;
    pal::ObjectRef armBack, armFront;
    pal::ObjectRef thighBack, thighFront;
    pal::ObjectRef shinBack, shinFront;

    // Limb angles in degrees, counter-clockwise, 0 hanging straight down from
    // the joint; the diver faces +x, so positive swings a limb forward.
    struct Pose {
        float torso = 0;
        float armBack = 0, armFront = 0;
        float thighBack = 0, thighFront = 0;
        float shinBack = 0, shinFront = 0;
    };
    // The pose of a state at `clipPosition` (0 to 1 through its clip).
    static Pose poseFor(const std::string& state, float clipPosition);

    void LateUpdate() override;
};
