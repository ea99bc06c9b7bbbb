#pragma once
// Round shapes as a few textured quads instead of hundreds of thin triangles.
// A circle, a capsule or a rounded rectangle is a box with round corners; its
// soft-edged coverage is the same in each corner up to mirroring, and along
// its straight sides it changes only across them. So one small picture of a
// corner, made by our own code for the corner's radius in pixels, stretched
// over a three-by-three grid, draws the whole shape: 18 triangles whatever its
// size, where a mesh with a fading fringe needs three per point of its outline.
// Drawing back-ends turn the pictures into textures like any other sprite.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/draw/color.h"
#include "platform/draw/mesh.h"

namespace pal::masks {

// A box on the screen (pal::Screen pixels): its centre, the unit directions of
// its width and height, half its size and its corner radius (clamped to fit).
struct Box {
    glm::vec2 centre{0.0f};
    glm::vec2 across{1.0f, 0.0f};
    glm::vec2 up{0.0f, 1.0f};
    glm::vec2 half{0.0f};
    float radius = 0;
};

// The box's colour at (u, v), both from 0 to 1 across it (gradients).
using Shade = std::function<Color(glm::vec2 uv)>;

// Corners rounder than this, and bands wider, keep their meshes: their
// pictures would be larger than the shapes are worth.
inline constexpr float kLargestRadius = 256.0f;
inline constexpr float kLargestBand = 64.0f;

// The box's screen box from its centre and the screen vectors of one unit
// along its width and height; nothing when they are not square to each other
// and of one length (a skewed or squashed box keeps its mesh), or when its
// corners are rounder than kLargestRadius.
std::optional<Box> boxOf(glm::vec2 centre, glm::vec2 unitAcross, glm::vec2 unitUp, glm::vec2 size, float radius);

// New meshes of the box filled, opaque up to its outline and fading to nothing
// one pixel beyond it, as geometry::fill draws it: a large box's plain middle,
// then the rim over the picture (a small box's middle is part of it).
MeshList filled(const Box& box, const Shade& shade);
// A new mesh of the band `width` pixels wide centred on the box's outline,
// with a pixel of fade on both sides, as geometry::stroke draws it.
Mesh stroked(const Box& box, float width, Color color);

// Starts a frame: pictures not drawn for a while are let go, and a page that
// ran out of room is made anew. composeFrame calls this before it builds a
// frame, so a frame's meshes all point into pages that stay as they are.
void newFrame();

// How many corner pictures are kept now.
size_t kept();

}  // namespace pal::masks
