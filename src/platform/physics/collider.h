#pragma once
// The base of the 2D colliders. A collider's shape lies in the x-y plane of
// its object's world transform: its offset and size are in the object's own
// units, scaled by the world scale and turned by the world rotation about z,
// so a collider follows its object wherever tweens move or roll it.
//
// A trigger collider is a trigger volume: the physics system tells the
// components of its object when another collider starts to overlap it.
// A collider counts only while it is enabled and its object is active.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/creation_order.h"
#include "platform/physics/shape2d.h"

namespace pal {

class PhysicsSystem;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec2 offset{0.0f};

    // The world shape, at the object's transform of this moment.
    virtual Shape2D worldShape() const = 0;
    // The world rectangle, aligned with the axes, that holds the shape.
    Bounds2D bounds() const { return worldShape().bounds(); }

    uint64_t creationSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The world position of the offset point, the absolute world scale in
    // x and y, and the world turn about z in radians.
    glm::vec2 worldCenter() const;
    glm::vec2 worldScale() const;
    float worldAngle() const;

private:
    void unregister();

    uint64_t serial_ = nextCreationSerial();
    PhysicsSystem* system_ = nullptr;
};

}  // namespace pal
