#pragma once
// A circle of `radius` around the collider's offset.
#include "platform/physics/collider.h"

namespace pal {

class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;

    // Scaled by the larger of the world scales in x and y: a circle stays round.
    Shape2D worldShape() const override;
};

}  // namespace pal
