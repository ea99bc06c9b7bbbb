#include "platform/input/input_system.h"

#include <string>
#include <utility>

#include "platform/core/log.h"

namespace pal {

void InputSystem::phase(Phase p) {
    if (p != Phase::Input) return;
    beginFrame();
    if (std::exchange(cancelPending_, false)) cancelHeldFingers();
    while (!queue_.empty() && apply(queue_.front())) queue_.pop_front();
    publish();
}

void InputSystem::setBlocked(bool blocked) {
    if (blocked && !blocked_) cancelPending_ = true;
    if (!blocked) cancelPending_ = false;
    blocked_ = blocked;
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
    for (auto& [id, f] : fingers_) {
        f.frameStart = f.position;
        f.changedThisFrame = false;
        f.phase = TouchPhase::Stationary;
    }
    pointerDown_ = pointerUp_ = backPressed_ = false;
}

bool InputSystem::apply(const RawEvent& e) {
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
            fingers_[e.fingerId] = Finger{e.position, e.position, TouchPhase::Began, true, blocked_};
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
        case RawKind::Up:
        case RawKind::Cancel:
            if (!f) return true;  // a release we never saw pressed: nothing to end
            if (f->changedThisFrame) return false;
            f->phase = e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f->changedThisFrame = true;
            return true;
        case RawKind::Back:
            if (blocked_) return true;  // swallowed by whatever covers the game
            if (backPressed_) return false;
            backPressed_ = true;
            return true;
    }
    return true;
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
