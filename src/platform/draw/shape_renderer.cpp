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

void ShapeRenderer::buildMeshes(const glm::mat4& worldToScreen, MeshList& out) const {
    const glm::mat4 toScreen = worldToScreen * object().localToWorld();
    const float ppu = geometry::pixelsPerUnit(toScreen);
    const std::vector<glm::vec2> local = localOutline(ppu);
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
        float t = 0;
        if (gradient == Gradient::Vertical && hi.y > lo.y) t = (p.y - lo.y) / (hi.y - lo.y);
        if (gradient == Gradient::Horizontal && hi.x > lo.x) t = (p.x - lo.x) / (hi.x - lo.x);
        colors.push_back(gradient == Gradient::None ? color : Color::lerp(color, gradientColor, t));
    }
    Mesh mesh;
    geometry::fill(screen, colors, mesh);
    if (outlineWidth > 0) geometry::stroke(screen, outlineWidth * ppu, outlineColor, mesh);
    if (!mesh.empty()) out.push_back(std::move(mesh));
}

}  // namespace pal
