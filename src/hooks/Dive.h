#pragma once
// State hook of the flying diver's dive state. The state needs no code of its
// own; the hook marks where the diver's timeline would hear about it.
#include "platform/anim/state_hook.h"

class Dive : public pal::StateHook {
public:
    void OnStateUpdate(pal::Animator&, const pal::AnimatorStateInfo&) override {}
};
