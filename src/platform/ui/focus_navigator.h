#pragma once
// The keys' side of the UI, once per frame after the pointer: Tab and
// Shift+Tab move the focus on and back over the controls of the topmost panel
// in reading order, wrapping around; the arrows (and the d-pad) move it to the
// nearest control that way on the screen (ui/focus_direction.h), and stop at
// the last one; Enter (or the south button) presses the focused control as a
// tap would. A focused Focusable with listeners takes Left and Right for itself. While a key holds
// the finger the arrows steer the finger instead. The focus starts on the
// panel's main action whenever another panel comes on top, and stays with it
// until the player moves it.
//
// The ring is shown while the keyboard or a gamepad was used last: a mouse
// move hides it, a key shows it again. Hidden, the focus is only worked out
// when a key needs it.
#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ui/focus.h"

namespace pal {

class InputSystem;
class PointerRouter;
namespace ui {
struct FocusPanel;
}

class FocusNavigator {
public:
    void process(const InputSystem& input, PointerRouter& pointer);
    void reset();

    // The control with the focus; null when no panel has one.
    Object* focused() const;
    // Whether the ring is drawn around the focused control.
    bool ringShown() const { return keysLast_ && focused(); }

private:
    // An arrow: to the nearest control that way, if any.
    void moveToward(glm::ivec2 way, const ui::FocusPanel& panel);

    Handle<FocusGroup> group_;
    ObjectRef focused_;
    bool chosen_ = false;  // the player moved the focus within this panel
    bool keysLast_ = false;
};

}  // namespace pal
