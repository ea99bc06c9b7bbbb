/*
 * Derives a collider's world centre, scale and angle from its object's transform, and keeps it
 * registered with the physics system from OnEnable until OnDisable or OnDestroy.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_system.h"

namespace pal {

glm::vec2 Collider::worldCenter() const { return glm::vec2(object().localToWorld() * glm::vec4(offset, 0.0f, 1.0f)); }

glm::vec2 Collider::worldScale() const { return glm::abs(glm::vec2(object().lossyScale())); }

float Collider::worldAngle() const {
    // Where the object's x axis points, seen from above the x-y plane.
    const glm::vec3 x = object().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

void Collider::OnEnable() {
    system_ = &Engine::current().ensureService<PhysicsSystem>();
    system_->add(*this);
}

void Collider::OnDisable() { unregister(); }

void Collider::OnDestroy() { unregister(); }

// Clearing the pointer makes a second call harmless, as when a destroy follows a disable.
void Collider::unregister() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

}  // namespace pal
