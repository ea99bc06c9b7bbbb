#pragma once
// Turns the raw pointer events that the window back-end (or a test, or the
// automation driver) queues between frames into the per-frame state that game
// code reads through pal::Input. Events are applied in order at the start of
// each frame's input phase, but a finger changes state at most once per frame:
// a press and a release queued together still give a Began frame and then an
// Ended frame, and a move queued right after a press waits one frame so the
// press is seen where it happened.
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

    // This frame's touches, ordered by finger id.
    const std::vector<Touch>& touches() const { return touches_; }
    // The primary pointer is finger 0.
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentUp() const { return pointerUp_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool backPressed() const { return backPressed_; }

private:
    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};  // where it was when this frame began
        TouchPhase phase = TouchPhase::Stationary;
        bool changedThisFrame = false;  // went down, up or was cancelled
    };

    void beginFrame();
    // Applies one event; false when it must wait for the next frame.
    bool apply(const RawEvent& e);
    void publish();

    std::deque<RawEvent> queue_;
    std::map<int, Finger> fingers_;  // fingers down, plus those that left this frame
    std::vector<Touch> touches_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool backPressed_ = false;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace pal
