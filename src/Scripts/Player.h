#pragma once
// The diver model on the running diver: it shows the level controller the
// spine bone, from which the flying diver starts.
#include "platform/core/component.h"
#include "platform/core/object.h"

class Player : public pal::Component {
public:
    pal::ObjectRef playerSpine;

    // Animation clips may call it at their end; nothing needs to happen then.
    void AnimationCompleted() {}
};
