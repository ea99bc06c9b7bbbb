#pragma once
// State hook of the running diver's run-up. It needs no behaviour: the dive
// control, not the animation, decides when the flight starts.
#include "platform/anim/state_hook.h"

class RunToDive : public pal::StateHook {
public:
    void OnStateUpdate(pal::Animator&, const pal::AnimatorStateInfo&) override {}
    void OnStateExit(pal::Animator&, const pal::AnimatorStateInfo&) override {}
};
