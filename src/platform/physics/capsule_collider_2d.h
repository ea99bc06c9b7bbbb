#pragma once
// A capsule that fills a `size` rectangle around the collider's offset: round
// ends across the narrow side, along `direction`. A capsule whose length is no
// more than its width is a circle of that width.
#include "platform/physics/collider.h"

namespace pal {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider {
public:
    glm::vec2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    Shape2D worldShape() const override;
};

}  // namespace pal
