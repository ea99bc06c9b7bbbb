#pragma once
// Collider shapes in world space, in the x-y plane, and the exact overlap test
// between them. Every shape is a rounded convex core: a circle is a point with
// a radius, a capsule a segment with a radius, a box a rectangle with none.
// One test then serves every pair: the distance between the cores (segment
// distances, closest points) when they are apart, and the separating-axis
// overlap of the cores when they meet.
#include <array>
#include <optional>

#include <glm/glm.hpp>

namespace pal {

struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct Shape2D {
    // The core: 1 point, 2 (a segment) or 4 (a rectangle, counter-clockwise).
    std::array<glm::vec2, 4> points{};
    int count = 1;
    float radius = 0;

    static Shape2D circle(glm::vec2 center, float radius);
    static Shape2D capsule(glm::vec2 a, glm::vec2 b, float radius);
    // A rectangle of half extents `half`, turned by `angle` radians about its center.
    static Shape2D box(glm::vec2 center, glm::vec2 half, float angle);

    Bounds2D bounds() const;
};

// How far `a` and `b` reach into each other, when they overlap (more than touch).
std::optional<float> penetration(const Shape2D& a, const Shape2D& b);

}  // namespace pal
