/*
 * Builds a rounded ring mesh around the focused control, from sizes in reference units multiplied
 * by the root canvas's scale factor, or gives nothing when there is no ring to show.
 */
#include "platform/render/focus_ring.h"

#include "platform/core/engine.h"
#include "platform/draw/geometry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_system.h"

namespace pal {
namespace {
// In reference-canvas units: the gap to the control, the band, the corners.
constexpr float kGap = 14;
constexpr float kBand = 8;
constexpr float kRim = 3;
constexpr float kCornerRadius = 30;
const Color kBandColor = Color::hex(0xffd84a);
const Color kRimColor = Color::hex(0x14202c, 0.85f);
}  // namespace

// The outline runs along the middle of the band, so only half the band's width counts: 14 + 4 + 3
// = 21.
float focusRingReach() { return kGap + kBand * 0.5f + kRim; }

std::optional<UiPiece> focusRing(Engine& engine) {
    const UiSystem* ui = engine.findService<UiSystem>();
    const Object* focused = ui && ui->focus().ringShown() ? ui->focus().focused() : nullptr;
    const Canvas* canvas = focused ? ui::rootCanvasOf(*focused) : nullptr;
    Rect box;
    if (!canvas || !ui::untappable(*focused, box).empty()) return std::nullopt;
    const float scale = canvas->scaleFactor();
    const glm::vec2 size = box.size + glm::vec2(2 * kGap * scale);
    const glm::vec2 centre = box.min + box.size * 0.5f;
    const float radius = kCornerRadius * scale;
    std::vector<glm::vec2> outline =
        geometry::roundedRect(size, radius, geometry::circleSegments(radius) / 4 + 1);
    for (glm::vec2& p : outline) p += centre;
    UiPiece piece;
    // The wider rim goes in first so the band, added after it, covers its middle: 14 units under 8
    // leaves 3 showing on each side.
    geometry::stroke(outline, (kBand + 2 * kRim) * scale, kRimColor, piece.mesh);
    geometry::stroke(outline, kBand * scale, kBandColor, piece.mesh);
    return piece;
}

}  // namespace pal
