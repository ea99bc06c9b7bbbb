#include "platform/input/input_system.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pal {

void InputSystem::phase(Phase p) {
    if (p != Phase::Input) return;
    beginFrame();
    if (std::exchange(cancelPending_, false)) cancelHeldFingers();
    while (!queue_.empty() && apply(queue_.front())) queue_.pop_front();
    steerKeyFinger();
    publish();
}

void InputSystem::setBlocked(const void* owner, bool blocking) {
    const bool was = blocked();
    blocked_.set(owner, blocking);
    if (blocked() && !was) cancelPending_ = true;
    if (!blocked()) cancelPending_ = false;
}

void InputSystem::cancelHeldFingers() {
    // The back-end still thinks these fingers are down; their release, when it
    // comes, finds nothing to end. A finger already on the covering UI stays.
    for (auto& [id, f] : fingers_) {
        if (f.uiOnly || f.changedThisFrame) continue;
        f.phase = TouchPhase::Canceled;
        f.changedThisFrame = true;
    }
}

void InputSystem::beginFrame() {
    // Fingers that left last frame are gone now.
    std::erase_if(fingers_, [](const auto& f) {
        return f.second.phase == TouchPhase::Ended || f.second.phase == TouchPhase::Canceled;
    });
    // A key finger taken away by anything else (a cancel) leaves the keys free.
    if (fingerKeys_ && !fingers_.contains(0)) fingerKeys_ = 0;
    for (auto& [id, f] : fingers_) {
        f.frameStart = f.position;
        f.changedThisFrame = false;
        f.phase = TouchPhase::Stationary;
    }
    for (ButtonState& s : keys_) s.down = s.changed = false;
    for (ButtonState& s : pad_) s.down = s.changed = false;
    pointerDown_ = pointerUp_ = backPressed_ = confirmPressed_ = false;
}

bool InputSystem::apply(const RawEvent& e) {
    switch (e.kind) {
        case RawKind::Down:
        case RawKind::Move:
        case RawKind::Up:
        case RawKind::Cancel:
            return applyFinger(e);
        case RawKind::Back:
            if (blocked()) return true;  // swallowed by whatever covers the game
            if (backPressed_) return false;
            backPressed_ = true;
            lastDevice_ = InputDevice::Keyboard;
            return true;
        case RawKind::KeyDown:
        case RawKind::KeyUp: {
            if (e.code < 0 || e.code >= kKeyCount) return true;
            const Key k = Key(e.code);
            const bool down = e.kind == RawKind::KeyDown;
            if (!applyButton(keys_[size_t(e.code)], down, InputDevice::Keyboard, k == Key::Space ? kSpaceHolds : 0))
                return false;
            if (down && k == Key::Enter) confirmPressed_ = true;
            if (down && k == Key::Back && !blocked()) backPressed_ = true;
            return true;
        }
        case RawKind::PadDown:
        case RawKind::PadUp: {
            if (e.code < 0 || e.code >= kPadButtonCount) return true;
            const PadButton b = PadButton(e.code);
            const bool down = e.kind == RawKind::PadDown;
            // The south button presses the focused control when there is one;
            // otherwise it is the finger. Its release only lifts a finger it holds.
            const bool presses = b == PadButton::South && down && rules_.southPresses && rules_.southPresses();
            const int holds = b == PadButton::South && !presses ? kSouthHolds : 0;
            if (!applyButton(pad_[size_t(e.code)], down, InputDevice::Gamepad, holds)) return false;
            if (presses) confirmPressed_ = true;
            if (down && b == PadButton::East && !blocked()) backPressed_ = true;
            return true;
        }
        case RawKind::PadStick:
            stickX_ = std::clamp(e.axis, -1.0f, 1.0f);
            if (stickX_ != 0) lastDevice_ = InputDevice::Gamepad;
            return true;
        case RawKind::PadLost:
            // A pad pulled out mid-dive takes its finger away; nothing jumps.
            if (!liftKeyFinger(kSouthHolds, TouchPhase::Canceled)) return false;
            for (ButtonState& s : pad_) s.held = false;
            stickX_ = 0;
            return true;
        case RawKind::FocusLost: {
            // Keys and buttons may come up while another window has them.
            auto it = fingers_.find(0);
            if (it != fingers_.end() && it->second.phase != TouchPhase::Ended &&
                it->second.phase != TouchPhase::Canceled) {
                if (it->second.changedThisFrame) return false;
                it->second.phase = TouchPhase::Canceled;
                it->second.changedThisFrame = true;
            }
            fingerKeys_ = 0;
            for (ButtonState& s : keys_) s.held = false;
            for (ButtonState& s : pad_) s.held = false;
            stickX_ = 0;
            return true;
        }
    }
    return true;
}

bool InputSystem::applyFinger(const RawEvent& e) {
    if (e.kind != RawKind::Cancel) lastDevice_ = InputDevice::Pointer;
    // While keys hold finger 0 the mouse is only a hover.
    if (e.fingerId == 0 && fingerKeys_ && e.kind != RawKind::Cancel) return true;
    auto it = fingers_.find(e.fingerId);
    Finger* f = it == fingers_.end() ? nullptr : &it->second;
    switch (e.kind) {
        case RawKind::Down:
            if (f && f->changedThisFrame) return false;
            if (f) {
                // A press while already down means the back-end lost a release;
                // keep the touch going rather than inventing a second one.
                log::warning("input: finger " + std::to_string(e.fingerId) + " pressed while already down");
                f->position = e.position;
                return true;
            }
            fingers_[e.fingerId] = Finger{e.position, e.position, TouchPhase::Began, true, blocked()};
            return true;
        case RawKind::Move:
            if (!f) {
                // A hovering mouse: only the pointer position follows it.
                if (e.fingerId == 0) pointerPosition_ = e.position;
                return true;
            }
            if (f->changedThisFrame) return false;
            f->position = e.position;
            return true;
        default:  // Up or Cancel
            if (!f) return true;  // a release we never saw pressed: nothing to end
            if (f->changedThisFrame) return false;
            f->phase = e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f->changedThisFrame = true;
            if (e.fingerId == 0) fingerKeys_ = 0;
            return true;
    }
}

bool InputSystem::applyButton(ButtonState& s, bool down, InputDevice device, int fingerKey) {
    if (s.held == down) return true;  // a repeat, or a release never seen pressed
    if (s.changed) return false;
    if (fingerKey && !(down ? pressKeyFinger(fingerKey) : liftKeyFinger(fingerKey, TouchPhase::Ended))) return false;
    s.held = s.down = down;
    s.changed = true;
    lastDevice_ = device;
    return true;
}

bool InputSystem::pressKeyFinger(int holder) {
    if (fingerKeys_) {
        fingerKeys_ |= holder;  // the other finger key already holds it
        return true;
    }
    // The mouse holds finger 0 (the key is only a key then), or it is just
    // leaving: then the key waits for the next frame.
    if (auto it = fingers_.find(0); it != fingers_.end()) return !it->second.changedThisFrame;
    // Under whatever covers the game its spot is covered too: no finger.
    if (blocked()) return true;
    const std::optional<glm::vec2> at = rules_.spot ? rules_.spot() : std::nullopt;
    if (!at) return true;
    fingers_[0] = Finger{*at, *at, TouchPhase::Began, true};
    fingerKeys_ = holder;
    return true;
}

bool InputSystem::liftKeyFinger(int holder, TouchPhase how) {
    if (!(fingerKeys_ & holder)) return true;
    if (fingerKeys_ & ~holder) {
        fingerKeys_ &= ~holder;  // the other finger key still holds it
        return true;
    }
    auto it = fingers_.find(0);
    if (it != fingers_.end()) {
        if (it->second.changedThisFrame) return false;
        it->second.phase = how;
        it->second.changedThisFrame = true;
    }
    fingerKeys_ = 0;
    return true;
}

void InputSystem::steerKeyFinger() {
    if (!fingerKeys_) return;
    auto it = fingers_.find(0);
    if (it == fingers_.end() || it->second.changedThisFrame) return;
    auto held = [](bool b) { return b ? 1.0f : 0.0f; };
    const float towards = std::clamp(held(keyHeld(Key::Right)) - held(keyHeld(Key::Left)) +
                                         held(padHeld(PadButton::DpadRight)) - held(padHeld(PadButton::DpadLeft)) + stickX_,
                                     -1.0f, 1.0f);
    if (towards == 0) return;
    const float dt = std::min(Time::unscaledDeltaTime(), Time::kMaxFrameTime);
    it->second.position.x += towards * kKeyFingerSpeed * Screen::referenceScale() * dt;
}

void InputSystem::publish() {
    touches_.clear();
    gameTouches_.clear();
    for (auto& [id, f] : fingers_) {
        if (f.phase == TouchPhase::Stationary && f.position != f.frameStart) f.phase = TouchPhase::Moved;
        const glm::vec2 delta = f.phase == TouchPhase::Began ? glm::vec2(0.0f) : f.position - f.frameStart;
        touches_.push_back({id, f.phase, f.position, delta});
        if (!f.uiOnly) gameTouches_.push_back(touches_.back());
    }
    auto primary = fingers_.find(0);
    if (primary == fingers_.end() || primary->second.uiOnly) {
        pointerHeld_ = false;
        return;
    }
    const TouchPhase ph = primary->second.phase;
    pointerDown_ = ph == TouchPhase::Began;
    pointerUp_ = ph == TouchPhase::Ended || ph == TouchPhase::Canceled;
    pointerHeld_ = !pointerUp_;
    pointerPosition_ = primary->second.position;
}

}  // namespace pal
