#pragma once
// A rectangle of `size` around the collider's offset.
#include "platform/physics/collider.h"

namespace pal {

class BoxCollider2D : public Collider {
public:
    glm::vec2 size{1.0f, 1.0f};

    Shape2D worldShape() const override;
};

}  // namespace pal
