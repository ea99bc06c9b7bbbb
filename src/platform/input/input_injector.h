#pragma once
// The raw side of input: the window back-end, tests and the automation driver
// report what the fingers and keys did. Events queue up between frames and are
// applied, in order, at the next frame's input phase (see InputSystem for how
// several changes queued for one frame are spread over frames).
#include <cstddef>
#include <glm/glm.hpp>

#include "platform/input/keys.h"

namespace pal {

class InputInjector {
public:
    static void pointerDown(glm::vec2 position, int fingerId = 0);
    static void pointerMove(glm::vec2 position, int fingerId = 0);
    static void pointerUp(int fingerId = 0);
    // The system took the finger away (a call, a gesture): no click follows.
    static void cancelTouch(int fingerId = 0);
    static void pressBack();
    // Keys and the playing gamepad's buttons going down and up. Repeats of a
    // held key are ignored.
    static void keyDown(Key key);
    static void keyUp(Key key);
    static void padDown(PadButton button);
    static void padUp(PadButton button);
    // The left stick's sideways position, -1 (left) to 1 (right), 0 at rest.
    static void padStick(float x);
    // The playing gamepad was unplugged: its buttons let go without acting.
    static void padLost();
    // The window lost the keyboard and the mouse: whatever they held is let
    // go without acting (a held finger is cancelled).
    static void focusLost();
    // Events still waiting for a frame.
    static size_t pending();
};

}  // namespace pal
