/*
 * Builds the world circle: scales 2 and 3 turn radius 0.5 into 1.5.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>

namespace pal {

Shape2D CircleCollider2D::worldShape() const {
    const glm::vec2 s = worldScale();
    return Shape2D::circle(worldCenter(), radius * std::max(s.x, s.y));
}

}  // namespace pal
