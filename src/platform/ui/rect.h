#pragma once
// An axis-aligned rectangle: a UI element's area in its own space, or a box on screen.
#include <glm/glm.hpp>

namespace pal {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    // Edges count as inside, so neighbouring cells share their border.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    static Rect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace pal
