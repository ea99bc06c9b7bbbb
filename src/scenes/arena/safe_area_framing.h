#pragma once
// Frames a band of the world inside the screen's safe area: the camera on this
// object shows world heights `bottom` to `top` over the safe area's height,
// with world x `centreX` at its middle; a wider safe area shows more of the
// world at the sides, a taller one than 9:16 keeps the band's 9:16 width and
// shows more above `top`. Without an inset that is the whole
// screen; with a notch the world shrinks into the safe area as the UI does, so
// the top strip never comes down onto the diver. Follows every change.
#include "platform/core/component.h"

namespace arena {

class SafeAreaFraming : public pal::Component {
public:
    float bottom = 0.0f;
    float top = 1.0f;
    float centreX = 0.0f;

    void Awake() override { frame(); }
    void LateUpdate() override { frame(); }

private:
    void frame();
};

}  // namespace arena
