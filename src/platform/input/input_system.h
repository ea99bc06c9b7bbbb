#pragma once
// Turns the raw events that the window back-end (or a test, or the automation
// driver) queues between frames into the per-frame state that game code reads
// through pal::Input. Events are applied in order at the start of each frame's
// input phase, but a finger, a key or a button changes state at most once per
// frame: a press and a release queued together still give a Began frame and
// then an Ended frame, and a move queued right after a press waits one frame
// so the press is seen where it happened.
//
// Keys can be the finger. Space (and the pad's south button) held is finger 0
// down at the spot the UI names (see KeyFingerRules); Left/Right, the d-pad
// and the left stick move it sideways while it is held; letting go lifts it.
// There is one finger 0: while the mouse holds it the keys do not, and the
// other way round.
//
// While blocked (something covers the whole game, such as a full-screen
// advertisement), the game reads no input at all: a finger that was down is
// cancelled once, as when the system takes a touch away (the key finger too),
// the back key is swallowed (Escape and the east button too), a finger that
// comes down while blocked reaches only the UI (whatever covers the game takes
// it there) until it is lifted, and the keys are no finger. Each cover blocks
// and unblocks as its own owner: input comes back once no cover blocks it.
#include <array>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/holds.h"
#include "platform/input/keys.h"
#include "platform/input/touch.h"

namespace pal {

class InputSystem : public System {
public:
    // Units of the reference layout per second the key-held finger moves
    // sideways (screen pixels on a 1080 x 1920 screen): with the dive control's
    // gain of 5 degrees per unit per second, holding a key takes the take-off
    // angle from 0 to its full 15 degrees in a second on any screen.
    static constexpr float kKeyFingerSpeed = 6.0f;

    enum class RawKind { Down, Move, Up, Cancel, Back, KeyDown, KeyUp, PadDown, PadUp, PadStick, PadLost, FocusLost };
    struct RawEvent {
        RawKind kind;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        int code = 0;    // the Key or PadButton
        float axis = 0;  // the stick, -1 (left) to 1 (right)
    };

    // What the UI tells the input about the screen, asked when a finger key
    // goes down.
    struct KeyFingerRules {
        // Where the key-held finger goes down; none: keys are no finger here.
        std::function<std::optional<glm::vec2>()> spot;
        // Whether the south button presses a focused control now, rather
        // than being the finger.
        std::function<bool()> southPresses;
    };
    void setKeyFingerRules(KeyFingerRules rules) { rules_ = std::move(rules); }

    void push(const RawEvent& event) { queue_.push_back(event); }
    size_t queuedCount() const { return queue_.size(); }

    void phase(Phase p) override;

    // Takes effect at once for the back key and at the next input phase for
    // the fingers. `owner` is the cover; input stays blocked while any owner
    // blocks it.
    void setBlocked(const void* owner, bool blocking);
    bool blocked() const { return blocked_.any(); }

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
    // Escape, Backspace, the pad's east button or a back press; none while blocked.
    bool backPressed() const { return backPressed_ && !blocked(); }

    bool keyHeld(Key k) const { return keys_[size_t(k)].held; }
    bool keyWentDown(Key k) const { return keys_[size_t(k)].down; }
    bool padHeld(PadButton b) const { return pad_[size_t(b)].held; }
    bool padWentDown(PadButton b) const { return pad_[size_t(b)].down; }
    // Finger 0 is held by Space or the south button.
    bool keyFingerHeld() const { return fingerKeys_ != 0; }
    // Enter, or the south button when it presses a focused control.
    bool confirmPressed() const { return confirmPressed_; }
    InputDevice lastDevice() const { return lastDevice_; }

private:
    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};  // where it was when this frame began
        TouchPhase phase = TouchPhase::Stationary;
        bool changedThisFrame = false;  // went down, up or was cancelled
        bool uiOnly = false;            // came down while input was blocked
    };
    struct ButtonState {
        bool held = false;
        bool down = false;     // went down this frame
        bool changed = false;  // went down or up this frame
    };
    // Which keys hold the key finger.
    static constexpr int kSpaceHolds = 1;
    static constexpr int kSouthHolds = 2;

    void beginFrame();
    // Applies one event; false when it must wait for the next frame.
    bool apply(const RawEvent& e);
    bool applyFinger(const RawEvent& e);
    bool applyButton(ButtonState& s, bool down, InputDevice device, int fingerKey);
    bool pressKeyFinger(int holder);
    bool liftKeyFinger(int holder, TouchPhase how);
    void steerKeyFinger();
    void cancelHeldFingers();
    void publish();

    std::deque<RawEvent> queue_;
    std::map<int, Finger> fingers_;  // fingers down, plus those that left this frame
    std::vector<Touch> touches_;
    std::vector<Touch> gameTouches_;
    Holds blocked_;
    bool cancelPending_ = false;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool backPressed_ = false;
    glm::vec2 pointerPosition_{0.0f};

    std::array<ButtonState, kKeyCount> keys_{};
    std::array<ButtonState, kPadButtonCount> pad_{};
    float stickX_ = 0;
    int fingerKeys_ = 0;  // kSpaceHolds | kSouthHolds
    bool confirmPressed_ = false;
    InputDevice lastDevice_ = InputDevice::None;
    KeyFingerRules rules_;
};

}  // namespace pal
