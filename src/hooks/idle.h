#pragma once
// State hook of the diver's idle state; idling needs no behaviour.
#include "platform/anim/state_hook.h"

class idle : public pal::StateHook {};
