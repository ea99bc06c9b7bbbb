#pragma once
// What game code reads about input in the current frame: the touches, the
// primary pointer (finger 0, which is also the left mouse button on the
// desktop, or Space held), the back key, and what the player touched last.
// Positions are screen pixels, origin bottom-left.
// State changes once per frame, at the input phase, before any Update runs.
#include <glm/glm.hpp>

#include "platform/input/keys.h"
#include "platform/input/touch.h"

namespace pal {

class Input {
public:
    static int touchCount();
    // Touch `index` of this frame; an index out of range is logged and gives a
    // cancelled touch with finger id -1, so nothing acts on it.
    static Touch GetTouch(int index);
    // Only button 0 (the primary pointer) exists; other buttons read as up.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static bool backKeyPressed();
    // The mouse or a finger, the keyboard or a gamepad: whichever was used
    // last (None before any input).
    static InputDevice lastDevice();
};

}  // namespace pal
