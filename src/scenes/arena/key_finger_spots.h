#pragma once
// Where Space (or the pad's south button) puts the finger in a level: on open
// sky while the diver aims, so that holding it aims and letting go jumps; on
// the roll control once the aim is over, so that holding it rolls.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/focus.h"

class PlayerControllerTest;

class KeyFingerSpots : public pal::Component {
public:
    pal::Handle<PlayerControllerTest> diveControl;
    pal::Handle<pal::FingerSpot> sky;
    pal::Handle<pal::FingerSpot> roll;

    void LateUpdate() override;
};
