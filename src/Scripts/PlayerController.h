#pragma once
// The relay on the roll control: its release (or the pointer leaving it)
// stops the rolling, while the player may act.
#include "platform/core/component.h"

class PlayerController : public pal::Component {
public:
    void MouseExit();
};
