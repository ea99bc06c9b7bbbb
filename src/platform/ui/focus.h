#pragma once
// Walking the UI with keys. A scene marks its panels with a FocusGroup; the
// keys reach the controls of the topmost panel that has any a player could
// tap (shown, responsive, with a size, on the screen and not covered), in
// reading order. Buttons take the focus by themselves; any other element
// takes it through a Focusable, which may also turn with Left and Right (a
// carousel). Where the keys hold a finger, a FingerSpot says where it goes
// down.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pal {

class FocusGroup : public Component {
public:
    // Where the focus starts when the panel comes up: the first of these a
    // player could tap (e.g. NEXT, else REPLAY); while one is shown but not
    // yet in reach, nowhere until a key moves it. With all of them hidden,
    // gone or none named: the first control.
    std::vector<ObjectRef> mainActions;
};

class Focusable : public Component {
public:
    // Left (-1) and Right (+1) while it has the focus; without listeners the
    // arrows move the focus on.
    std::vector<std::function<void(int step)>> onStep;
};

// The centre of the shown, enabled spot drawn last is where Space (or the
// pad's south button) puts the finger down; with none shown, they are no
// finger.
class FingerSpot : public Component {};

}  // namespace pal
