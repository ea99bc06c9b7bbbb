#pragma once
// One finger on the screen as game code sees it during a frame.
#include <glm/glm.hpp>

namespace pal {

// Began in the frame the finger went down, Moved in a frame in which its
// position changed, Stationary otherwise, Ended in the frame it went up,
// Canceled when the system took it away (no release should be acted upon).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Stationary;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
};

}  // namespace pal
