/*
 * Builds the world capsule as a radius around a spine, whose two end points lie either side of the
 * collider's centre.
 */
#include "platform/physics/capsule_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace pal {

Shape2D CapsuleCollider2D::worldShape() const {
    const glm::vec2 s = glm::abs(size) * worldScale();
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float width = vertical ? s.x : s.y;
    const float length = vertical ? s.y : s.x;
    const float radius = width * 0.5f;
    // The round ends use up one radius each: width 0.5 and length 1 leave 0.25 either side.
    const float halfSpine = std::max(0.0f, length * 0.5f - radius);
    const float angle = worldAngle();
    const glm::vec2 along = vertical ? glm::vec2(-std::sin(angle), std::cos(angle))
                                     : glm::vec2(std::cos(angle), std::sin(angle));
    const glm::vec2 c = worldCenter();
    return Shape2D::capsule(c - along * halfSpine, c + along * halfSpine, radius);
}

}  // namespace pal
