#pragma once
// Turns the raw pointer events that the window back-end (or a test, or the
// automation driver) queues between frames into the per-frame state that game
// code reads through pal::Input. Events are applied in order at the start of
// each frame's input phase, but a finger changes state at most once per frame:
// a press and a release queued together still give a Began frame and then an
// Ended frame, and a move queued right after a press waits one frame so the
// press is seen where it happened.
//
// While blocked (something covers the whole game, such as a full-screen
// advertisement), the game reads no input at all: a finger that was down is
// cancelled once, as when the system takes a touch away, the back key is
// swallowed, and a finger that comes down while blocked reaches only the UI
// (whatever covers the game takes it there) until it is lifted.
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/touch.h"

namespace pal {

class InputSystem : public System {
public:
    enum class RawKind { Down, Move, Up, Cancel, Back };
    struct RawEvent {
        RawKind kind;
        int fingerId = 0;
        glm::vec2 position{0.0f};
    };

    void push(const RawEvent& event) { queue_.push_back(event); }
    size_t queuedCount() const { return queue_.size(); }

    void phase(Phase p) override;

    // Takes effect at once for the back key and at the next input phase for
    // the fingers.
    void setBlocked(bool blocked);
    bool blocked() const { return blocked_; }

    // This frame's touches for the UI, ordered by finger id.
    const std::vector<Touch>& touches() const { return touches_; }
    // This frame's touches for the game: those of touches() that did not
    // begin while input was blocked.
    const std::vector<Touch>& gameTouches() const { return gameTouches_; }
    // The primary pointer (finger 0) as the game sees it.
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentUp() const { return pointerUp_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool backPressed() const { return backPressed_ && !blocked_; }

private:
    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};  // where it was when this frame began
        TouchPhase phase = TouchPhase::Stationary;
        bool changedThisFrame = false;  // went down, up or was cancelled
        bool uiOnly = false;            // came down while input was blocked
    };

    void beginFrame();
    // Applies one event; false when it must wait for the next frame.
    bool apply(const RawEvent& e);
    void cancelHeldFingers();
    void publish();

    std::deque<RawEvent> queue_;
    std::map<int, Finger> fingers_;  // fingers down, plus those that left this frame
    std::vector<Touch> touches_;
    std::vector<Touch> gameTouches_;
    bool blocked_ = false;
    bool cancelPending_ = false;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool backPressed_ = false;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace pal
