#pragma once
// The raw side of input: the window back-end, tests and the automation driver
// report what the fingers and keys did. Events queue up between frames and are
// applied, in order, at the next frame's input phase (see InputSystem for how
// several changes queued for one frame are spread over frames).
#include <cstddef>
#include <glm/glm.hpp>

namespace pal {

class InputInjector {
public:
    static void pointerDown(glm::vec2 position, int fingerId = 0);
    static void pointerMove(glm::vec2 position, int fingerId = 0);
    static void pointerUp(int fingerId = 0);
    // The system took the finger away (a call, a gesture): no click follows.
    static void cancelTouch(int fingerId = 0);
    static void pressBack();
    // Events still waiting for a frame.
    static size_t pending();
};

}  // namespace pal
