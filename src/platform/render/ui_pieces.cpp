#include "platform/render/ui_pieces.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/draw/geometry.h"
#include "platform/render/focus_ring.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pal {
namespace {

using Corners = std::array<glm::vec2, 4>;  // bottom-left, top-left, top-right, bottom-right

// A point of the element's rectangle: u across from the left, v up from the bottom.
glm::vec2 at(const Corners& c, float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; }

// The rectangle position (u, v) of a screen point, for texture coordinates.
glm::vec2 uvOf(const Corners& c, glm::vec2 p) {
    const glm::vec2 a = c[3] - c[0], b = c[1] - c[0], d = p - c[0];
    const float det = a.x * b.y - a.y * b.x;
    if (std::abs(det) < 1e-9f) return {0, 0};
    return {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
}

// The innermost held button at or above `obj`.
const Button* pressedButtonOver(const Object& obj) {
    for (const Object* o = &obj; o; o = o->parent())
        if (auto* b = o->getComponent<Button>(); b && b->isPressed()) return b;
    return nullptr;
}

std::optional<Corners> screenCorners(const Canvas& canvas, const RectTransform& rt) {
    Corners out;
    const auto world = rt.worldCorners();
    for (int i = 0; i < 4; ++i) {
        auto s = ui::canvasWorldToScreen(canvas, world[i]);
        if (!s) return std::nullopt;
        out[i] = *s;
    }
    return out;
}

void shrinkAbout(Corners& c, glm::vec2 centre, float scale) {
    for (auto& p : c) p = centre + (p - centre) * scale;
}

Mesh imageMesh(const Image& image, const Corners& c, Color color) {
    Mesh mesh;
    mesh.sprite = image.sprite;
    const float fill = image.shownFill();
    if (fill <= 0) return mesh;
    std::vector<glm::vec2> outline;  // in (u, v)
    if (image.fillMethod == FillMethod::Horizontal) {
        const float u0 = image.fillOrigin == 1 ? 1.0f - fill : 0.0f;
        const float u1 = u0 + fill;
        outline = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    } else {
        // Radial fill in the rectangle's own proportions, from the side named by
        // the origin (bottom, right, top, left).
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        const float from = starts[std::clamp(image.fillOrigin, 0, 3)];
        const float sweep = 360.0f * fill * (image.fillClockwise ? -1.0f : 1.0f);
        for (glm::vec2 p : geometry::rectSector({1, 1}, from, sweep)) outline.push_back(p + glm::vec2(0.5f));
    }
    std::vector<glm::vec2> screen;
    for (glm::vec2 uv : outline) screen.push_back(at(c, uv.x, uv.y));
    const bool plainQuad = mesh.sprite && outline.size() == 4;
    if (plainQuad) {
        // A picture brings its own soft edges; a fringe would only blur it.
        for (size_t i = 0; i < 4; ++i) mesh.add({screen[i], color, {outline[i].x, 1.0f - outline[i].y}});
        mesh.triangle(0, 1, 2);
        mesh.triangle(0, 2, 3);
        return mesh;
    }
    geometry::fill(screen, std::vector<Color>(screen.size(), color), mesh);
    if (mesh.sprite)
        for (Vertex& v : mesh.vertices) {
            const glm::vec2 uv = uvOf(c, v.position);
            v.uv = {uv.x, 1.0f - uv.y};
        }
    return mesh;
}

}  // namespace

std::vector<UiPiece> uiPieces(Engine& engine) {
    std::vector<UiPiece> out;
    for (const ui::DrawItem& item : ui::drawList(engine)) {
        const Object& obj = item.graphic->object();
        const RectTransform* rt = obj.getComponent<RectTransform>();
        if (!rt || item.graphic->color.a <= 0) continue;
        auto corners = screenCorners(*item.canvas, *rt);
        if (!corners) continue;
        UiPiece piece;
        if (item.clipped) {
            auto lo = ui::canvasWorldToScreen(*item.canvas, glm::vec3(item.clip.min, 0.0f));
            auto hi = ui::canvasWorldToScreen(*item.canvas, glm::vec3(item.clip.max(), 0.0f));
            if (!lo || !hi) continue;
            piece.clip = Rect::fromMinMax(glm::min(*lo, *hi), glm::max(*lo, *hi));
        }
        Color color = item.graphic->color;
        const Button* pressed = pressedButtonOver(obj);
        if (pressed) {
            if (auto* brt = pressed->object().getComponent<RectTransform>())
                if (auto bc = screenCorners(*item.canvas, *brt)) shrinkAbout(*corners, ((*bc)[0] + (*bc)[2]) * 0.5f, kPressedScale);
        }
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            if (pressed) color = {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a};
            piece.mesh = imageMesh(*image, *corners, color);
            if (piece.mesh.empty()) continue;
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            if (text->text.empty()) continue;
            const float height = rt->rect().size.y;
            const float screenHeight = glm::length((*corners)[1] - (*corners)[0]);
            const float perUnit = height > 0 ? screenHeight / height : item.canvas->scaleFactor();
            piece.text = TextRun{text->text, text->bold, text->alignment, color, float(text->fontSize) * perUnit, *corners};
        } else {
            continue;
        }
        out.push_back(std::move(piece));
    }
    if (auto ring = focusRing(engine)) out.push_back(std::move(*ring));
    return out;
}

}  // namespace pal
