#pragma once
// A filled shape in the world: polygons, circles, capsules, rectangles and
// rounded rectangles, in one colour or a two-colour gradient, with an optional
// outline. Sky, cliffs, water and the divers' limbs are drawn with these.
#include <glm/glm.hpp>
#include <vector>

#include "platform/draw/color.h"
#include "platform/draw/drawable.h"
#include "platform/draw/shape_masks.h"

namespace pal {

enum class ShapeKind { Polygon, Circle, Capsule, Rect, RoundedRect };
enum class Gradient { None, Vertical, Horizontal };

class ShapeRenderer : public Drawable {
public:
    ShapeKind kind = ShapeKind::Rect;
    // Polygon: the outline in the object's local units, either winding.
    std::vector<glm::vec2> points;
    // Circle: its radius. RoundedRect: the corner radius.
    float radius = 0.5f;
    // Rect, RoundedRect, Capsule: the box, centred on the object.
    glm::vec2 size{1.0f, 1.0f};
    Color color = Color::white();
    // Vertical: `color` at the bottom, `gradientColor` at the top.
    // Horizontal: `color` on the left, `gradientColor` on the right.
    Gradient gradient = Gradient::None;
    Color gradientColor = Color::white();
    // In world units, centred on the edge; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor = Color::black();

    // The outline in local units, fine enough for `pixelsPerUnit`.
    std::vector<glm::vec2> localOutline(float pixelsPerUnit) const;
    // A gradient spans the outline's bounds in local units.
    void buildMeshes(const glm::mat4& worldToScreen, RoundShapes round, MeshList& out) const override;

private:
    // The colour at (u, v) across the outline's bounds, 0 to 1 each.
    Color colorAt(glm::vec2 uv) const;
    // A circle, capsule or rounded rectangle that reaches the screen unskewed
    // and unsquashed, as a box; nothing for the rest.
    std::optional<masks::Box> roundBox(const glm::mat4& toScreen) const;
};

}  // namespace pal
