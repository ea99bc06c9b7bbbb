/*
 * Builds the world box from half of size, scaled per axis.
 */
#include "platform/physics/box_collider_2d.h"

namespace pal {

Shape2D BoxCollider2D::worldShape() const {
    return Shape2D::box(worldCenter(), size * 0.5f * worldScale(), worldAngle());
}

}  // namespace pal
