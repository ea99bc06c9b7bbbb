/*
 * Each frame first works out the offset, from the entry if there was one and otherwise from the
 * diver's fall, then adds it to the camera's y.
 */
#include "Scripts/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "Scripts/GameManager.h"
#include "Scripts/WaterCollision.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

void CameraFollow::LateUpdate() {
    follow(pal::Time::deltaTime());
    place();
}

void CameraFollow::follow(float dt) {
    if (water && water->entered()) {
        if (!settling_) {
            settling_ = true;
            settleFrom_ = offset_;
            settledFor_ = 0;
        }
        settledFor_ += dt;
        const float u = std::min(settledFor_ / kSettleSeconds, 1.0f);
        offset_ = settleFrom_ * (1.0f - u * u * (3.0f - 2.0f * u));
        return;
    }
    const pal::Object* diver = level ? level->flyingDiver() : nullptr;
    if (!diver) return;
    const float y = diver->position().y;
    if (!takeOffY_) takeOffY_ = y;
    // A fall of 5 units asks for -1.5; from 10 units on it stays at -3, and a rise above the
    // take-off asks for 0.
    const float target = -std::clamp(kShare * (*takeOffY_ - y), 0.0f, kMaxDrop);
    offset_ += (target - offset_) * (1.0f - std::exp(-dt / kEaseSeconds));
}

void CameraFollow::place() {
    pal::Object& camera = object();
    glm::vec3 at = camera.localPosition();
    // An untouched camera at 7 with -3 applied has its base at 10.
    const float base = writtenY_ && at.y == *writtenY_ ? at.y - applied_ : at.y;
    at.y = base + offset_;
    camera.setLocalPosition(at);
    writtenY_ = at.y;
    applied_ = offset_;
}
