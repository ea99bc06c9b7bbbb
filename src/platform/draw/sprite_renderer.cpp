/*
 * Draws a sprite as one tinted quad of two triangles, placed around its pivot in local units and
 * then transformed to the screen. The sprite's pixel size plays no part.
 */
#include "platform/draw/sprite_renderer.h"

#include "platform/core/object.h"
#include "platform/draw/geometry.h"

namespace pal {

void SpriteRenderer::buildMeshes(const glm::mat4& worldToScreen, RoundShapes, MeshList& out) const {
    if (!sprite) return;
    const glm::mat4 toScreen = worldToScreen * object().localToWorld();
    // Pivot (0.5, 0) with size (2, 4) spans (-1, 0) to (1, 4), so the object's origin sits at the
    // bottom middle.
    const glm::vec2 lo = -sprite->pivot * size;
    const glm::vec2 hi = lo + size;
    // Image rows run top down, so the top edge samples v = 0.
    const float u0 = flipX ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    Mesh mesh;
    mesh.sprite = sprite;
    mesh.add({geometry::apply(toScreen, {lo.x, lo.y}), color, {u0, 1.0f}});
    mesh.add({geometry::apply(toScreen, {hi.x, lo.y}), color, {u1, 1.0f}});
    mesh.add({geometry::apply(toScreen, {hi.x, hi.y}), color, {u1, 0.0f}});
    mesh.add({geometry::apply(toScreen, {lo.x, hi.y}), color, {u0, 0.0f}});
    mesh.triangle(0, 1, 2);
    mesh.triangle(0, 2, 3);
    out.push_back(std::move(mesh));
}

}  // namespace pal
