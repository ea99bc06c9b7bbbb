#pragma once
// Triangles ready for a drawing back-end: positions in pal::Screen pixels
// (origin bottom left, y up), a colour per vertex and, for pictures, texture
// coordinates into a sprite (origin top left, as images are stored).
#include <glm/glm.hpp>
#include <vector>

#include "platform/draw/color.h"
#include "platform/draw/sprite.h"

namespace pal {

struct Vertex {
    glm::vec2 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
    SpriteRef sprite;          // null: plain colour

    bool empty() const { return indices.empty(); }
    void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    int add(const Vertex& v) {
        vertices.push_back(v);
        return int(vertices.size()) - 1;
    }
};

using MeshList = std::vector<Mesh>;

// How circles, capsules and rounded rectangles reach a drawing back-end: as
// corner pictures over a few quads (shape_masks.h), for back-ends that sample
// textures between their texels, or as meshes with a fading fringe, for SDL's
// software renderer, which copies upright textured quads by whole pixels and
// would move a soft edge by up to one.
enum class RoundShapes { Pictures, Meshes };

}  // namespace pal
