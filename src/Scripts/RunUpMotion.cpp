/*
 * Adds speed times frame time to x, so the distance covered doesn't depend on frame rate.
 */
#include "Scripts/RunUpMotion.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

void RunUpMotion::LateUpdate() {
    if (!animator || animator->currentState().name != "Running") return;
    object().setPosition(object().position() + glm::vec3(speed * pal::Time::deltaTime(), 0, 0));
}
