/*
 * Turns a shape's settings into screen-space meshes by one of two routes. When the caller asks for
 * pictures and the shape fits a round box, the fill and the outline band come from the masks
 * functions as separate meshes. Otherwise the outline is computed in local units, moved to the
 * screen, coloured point by point and handed to geometry as one mesh holding fill and stroke. Both
 * routes take their fill colours from the same gradient function.
 */
#include "platform/draw/shape_renderer.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/draw/geometry.h"

namespace pal {
std::vector<glm::vec2> ShapeRenderer::localOutline(float pixelsPerUnit) const {
    switch (kind) {
        case ShapeKind::Polygon: return points;
        case ShapeKind::Circle: return geometry::circle(radius, geometry::circleSegments(radius * pixelsPerUnit));
        case ShapeKind::Rect: return geometry::rect(size);
        case ShapeKind::RoundedRect:
            return geometry::roundedRect(size, radius, geometry::circleSegments(radius * pixelsPerUnit) / 4);
        case ShapeKind::Capsule: {
            const float r = std::min(std::abs(size.x), std::abs(size.y)) * 0.5f;
            return geometry::capsule(size, geometry::circleSegments(r * pixelsPerUnit) / 2);
        }
    }
    return {};
}

Color ShapeRenderer::colorAt(glm::vec2 uv) const {
    switch (gradient) {
        case Gradient::None: return color;
        case Gradient::Vertical: return Color::lerp(color, gradientColor, uv.y);
        case Gradient::Horizontal: return Color::lerp(color, gradientColor, uv.x);
    }
    return color;
}

std::optional<masks::Box> ShapeRenderer::roundBox(const glm::mat4& toScreen) const {
    glm::vec2 box = size;
    float r = radius;
    switch (kind) {
        case ShapeKind::Circle: box = glm::vec2(2 * radius); break;
        case ShapeKind::Capsule: r = std::min(std::abs(size.x), std::abs(size.y)) * 0.5f; break;
        case ShapeKind::RoundedRect: break;
        case ShapeKind::Polygon:
        case ShapeKind::Rect: return std::nullopt;
    }
    // A band too wide for a picture keeps the whole shape a mesh, outline and all.
    if (outlineWidth * geometry::pixelsPerUnit(toScreen) > 2 * masks::kLargestBand) return std::nullopt;
    // The first two matrix columns are the screen images of one local unit along x and y. boxOf
    // scales by their length, so the box and radius go in unscaled.
    return masks::boxOf(geometry::apply(toScreen, {0, 0}), glm::vec2(toScreen[0]), glm::vec2(toScreen[1]), box, r);
}

void ShapeRenderer::buildMeshes(const glm::mat4& worldToScreen, RoundShapes round, MeshList& out) const {
    const glm::mat4 toScreen = worldToScreen * object().localToWorld();
    const float ppu = geometry::pixelsPerUnit(toScreen);
    // Round shapes square to the screen: a corner picture over a few quads.
    if (const auto box = round == RoundShapes::Pictures ? roundBox(toScreen) : std::nullopt) {
        // The shade runs while the grid is built and its colours are stored in the vertices, so
        // capturing `this` does not outlast the call.
        for (Mesh& mesh : masks::filled(*box, [this](glm::vec2 uv) { return colorAt(uv); })) out.push_back(std::move(mesh));
        if (outlineWidth > 0)
            if (Mesh band = masks::stroked(*box, outlineWidth * ppu, outlineColor); !band.empty()) out.push_back(std::move(band));
        // Returns even if nothing was added: a circle of radius 0 gives an empty box, and no
        // outline mesh is tried instead.
        return;
    }
    const std::vector<glm::vec2> local = localOutline(ppu);
    // Must come before front() below, which needs at least one point; a Polygon with no points set
    // ends here.
    if (local.size() < 3) return;

    glm::vec2 lo = local.front(), hi = local.front();
    for (glm::vec2 p : local) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    std::vector<glm::vec2> screen;
    std::vector<Color> colors;
    for (glm::vec2 p : local) {
        screen.push_back(geometry::apply(toScreen, p));
        glm::vec2 uv{0.0f};
        // A flat outline keeps 0 on that axis rather than dividing by zero. With x running from -2
        // to 2, a point at 1 gets u = 0.75.
        if (hi.x > lo.x) uv.x = (p.x - lo.x) / (hi.x - lo.x);
        if (hi.y > lo.y) uv.y = (p.y - lo.y) / (hi.y - lo.y);
        colors.push_back(colorAt(uv));
    }
    Mesh mesh;
    geometry::fill(screen, colors, mesh);
    if (outlineWidth > 0) geometry::stroke(screen, outlineWidth * ppu, outlineColor, mesh);
    if (!mesh.empty()) out.push_back(std::move(mesh));
}

}  // namespace pal
