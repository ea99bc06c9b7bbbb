#pragma once
// A control that takes the pointer. A press on a responsive button selects it
// and calls onPointerDown; sliding off it while held calls onPointerExit;
// letting go calls onPointerUp, then onClick when the pointer is still over the
// button. A button that does not respond (not interactable, or turned off)
// takes no press at all, but still stops the press from reaching what lies
// behind it. A drag that a scroll view around the button takes over releases
// the button (onPointerUp) and cancels its click.
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace pal {

class Button : public Component {
public:
    using Listeners = std::vector<std::function<void()>>;

    bool interactable = true;
    Listeners onClick;
    Listeners onPointerDown;
    Listeners onPointerUp;
    Listeners onPointerExit;

    bool responsive() const { return interactable && isActiveAndEnabled(); }
    // Held and under the pointer: the look of a pressed button.
    bool isPressed() const { return pressed_; }

    void OnDisable() override { pressed_ = false; }

private:
    friend class PointerRouter;
    bool pressed_ = false;
};

}  // namespace pal
