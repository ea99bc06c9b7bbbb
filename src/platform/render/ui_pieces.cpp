/*
 * Turns the UI's draw list into pieces in screen pixels. An item's rectangle is projected through
 * its canvas, shrunk if a held button lies at or above it, and then becomes meshes (an image) or a
 * run of text that the back-end sets. The list's order is kept, so later pieces paint over earlier
 * ones. A single text can also be asked for outside the list; it goes through the same projection,
 * shrinking and sizing. Two further functions place a measured block, and the ink within it,
 * inside a run's rectangle.
 */
#include "platform/render/ui_pieces.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/draw/geometry.h"
#include "platform/draw/shape_masks.h"
#include "platform/render/focus_ring.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/draw_cache.h"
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
    // Solves p = c[0] + a * u + b * v by Cramer's rule, so it undoes at() for turned and skewed
    // rectangles too. With a = (10, 0), b = (0, 20) and d = (5, 5), det is 200, u is 100 / 200 =
    // 0.5 and v is 50 / 200 = 0.25. A rectangle collapsed to a line has no inverse and gets (0,
    // 0).
    const glm::vec2 a = c[3] - c[0], b = c[1] - c[0], d = p - c[0];
    const float det = a.x * b.y - a.y * b.x;
    if (std::abs(det) < 1e-9f) return {0, 0};
    return {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
}

// The innermost enabled DrawCache at or above `obj`, as a piece names it.
std::uintptr_t cacheOver(const Object& obj) {
    // The walk starts at the object itself and passes over disabled caches, so an enabled one
    // further up still counts.
    for (const Object* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<DrawCache>(); c && c->enabled()) return reinterpret_cast<std::uintptr_t>(c);
    return 0;
}

// The innermost held button at or above `obj`.
const Button* pressedButtonOver(const Object& obj) {
    // With one button inside another the nearest held one is taken, so callers shrink once and the
    // scales do not multiply.
    for (const Object* o = &obj; o; o = o->parent())
        if (auto* b = o->getComponent<Button>(); b && b->isPressed()) return b;
    return nullptr;
}

// All four corners or none: if one cannot be placed on the screen, callers draw nothing for the
// element, or leave out the shrink when the rectangle is the button's.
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

// A rounded rectangle over the element's corners, inset by `inset` pixels;
// points that coincide (a stadium's straight sides shrink to nothing) are left
// out, so the fill never sees a zero-length edge.
std::vector<glm::vec2> roundedOutline(const Corners& c, float radius, float inset) {
    const glm::vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = glm::length(across), h = glm::length(up);
    const glm::vec2 size{w - 2 * inset, h - 2 * inset};
    // A rectangle thinner than twice the inset has no inside. For an inset of zero or more this
    // also keeps w and h above zero for the divisions below.
    if (size.x <= 0 || size.y <= 0) return {};
    // Taking the inset off the radius keeps the inner curve parallel to the outer one: radius 12
    // with inset 4 gives 8. The cap at half the shorter side keeps opposite corners from
    // overlapping, so a 100 by 10 box gets at most 5.
    const float r = std::min(radius - inset, std::min(size.x, size.y) * 0.5f);
    const glm::vec2 ax = across / w, ay = up / h, centre = (c[0] + c[2]) * 0.5f;
    std::vector<glm::vec2> out;
    // The points come laid out about the origin; the unit axes and the centre carry them onto the
    // element, turned or skewed as it is.
    for (glm::vec2 p : geometry::roundedRect(size, r, std::max(geometry::circleSegments(r) / 4, 1))) {
        const glm::vec2 q = centre + ax * p.x + ay * p.y;
        if (out.empty() || glm::distance(out.back(), q) > 1e-3f) out.push_back(q);
    }
    // The outline closes on itself, so its last point must differ from its first just as
    // neighbours must.
    if (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-3f) out.pop_back();
    return out;
}

// A frame drawn from its sprite's outline: the border, then the face inside it.
// Square to the screen, each is a corner picture over a few quads; a skewed
// frame keeps its rounded mesh.
MeshList outlineMeshes(const SpriteOutline& outline, const Corners& c, float pixelsPerUnit, Color color,
                       RoundShapes round) {
    const float radius = outline.cornerRadius * pixelsPerUnit;
    const float border = outline.borderWidth * pixelsPerUnit;
    const glm::vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = glm::length(across), h = glm::length(up);
    MeshList meshes;
    // Adds one filled shape, the element's rectangle drawn in by `inset` on every side: 100 pixels
    // wide with inset 4 leaves 92. Nothing is added when no area is left.
    auto add = [&](float inset, Color colour) {
        const glm::vec2 size{w - 2 * inset, h - 2 * inset};
        if (size.x <= 0 || size.y <= 0) return;
        const auto box = round == RoundShapes::Pictures && w > 0 && h > 0 ? masks::boxOf((c[0] + c[2]) * 0.5f, across / w, up / h, size,
                                                        std::max(radius - inset, 0.0f))
                                        : std::nullopt;
        if (box) {
            for (Mesh& mesh : masks::filled(*box, [&](glm::vec2) { return colour; })) meshes.push_back(std::move(mesh));
            return;
        }
        Mesh mesh;
        const std::vector<glm::vec2> points = roundedOutline(c, radius, inset);
        if (points.size() >= 3) geometry::fill(points, std::vector<Color>(points.size(), colour), mesh);
        if (!mesh.empty()) meshes.push_back(std::move(mesh));
    };
    // A border under half a pixel is left out and the face takes the whole rectangle. Otherwise
    // the shaded shape must go in first, at full size, because the face is painted over its middle
    // and leaves only the rim showing.
    if (border >= 0.5f) {
        add(0, {color.r * outline.borderShade, color.g * outline.borderShade, color.b * outline.borderShade, color.a});
        add(border, color);
    } else {
        add(0, color);
    }
    return meshes;
}

Mesh imageMesh(const Image& image, const Corners& c, Color color) {
    Mesh mesh;
    mesh.sprite = image.sprite;
    const float fill = image.shownFill();
    // The empty mesh tells addPieces to make no piece.
    if (fill <= 0) return mesh;
    std::vector<glm::vec2> outline;  // in (u, v)
    if (image.fillMethod == FillMethod::Horizontal) {
        // Origin 1 fills from the right, any other value from the left: a fill of 0.25 covers u
        // from 0.75 to 1, or from 0 to 0.25.
        const float u0 = image.fillOrigin == 1 ? 1.0f - fill : 0.0f;
        const float u1 = u0 + fill;
        outline = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    } else {
        // Radial fill in the rectangle's own proportions, from the side named by
        // the origin (bottom, right, top, left).
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        // The clamp keeps an origin outside 0 to 3 from reading past the table.
        const float from = starts[std::clamp(image.fillOrigin, 0, 3)];
        // Angles grow anticlockwise, so a clockwise fill sweeps by a negative angle: a quarter is
        // -90 degrees.
        const float sweep = 360.0f * fill * (image.fillClockwise ? -1.0f : 1.0f);
        // The sector is built in a unit square about the origin; adding a half moves it into the 0
        // to 1 range of (u, v).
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
            // The filled mesh has vertices of its own, so texture coordinates are worked back from
            // each position rather than taken from `outline`.
            const glm::vec2 uv = uvOf(c, v.position);
            v.uv = {uv.x, 1.0f - uv.y};
        }
    return mesh;
}

MeshList imageMeshes(const Image& image, const Corners& c, float pixelsPerUnit, Color color, RoundShapes round) {
    // Only a full image can be drawn from its sprite's outline; a partly filled one has to be cut,
    // which imageMesh does.
    if (image.sprite && image.sprite->outline && image.shownFill() >= 1.0f)
        return outlineMeshes(*image.sprite->outline, c, pixelsPerUnit, color, round);
    return {imageMesh(image, c, color)};
}

TextRun runIn(const Text& text, const RectTransform& rt, const Canvas& canvas, const Corners& corners, Color color) {
    const float height = rt.rect().size.y;
    const float screenHeight = glm::length(corners[1] - corners[0]);
    // The scale is measured on the corners as passed in, so a held button's text shrinks with it.
    // A rectangle 40 units high on 80 pixels gives 2, and a size 14 font 28 pixels; held, 76
    // pixels give 1.9 and 26.6. A rectangle without height falls back to the canvas's scale.
    const float perUnit = height > 0 ? screenHeight / height : canvas.scaleFactor();
    return TextRun{text.text, text.bold, text.alignment, color, float(text.fontSize) * perUnit, corners};
}

}  // namespace

std::optional<TextRun> textRunOf(const Text& text) {
    const Object& obj = text.object();
    const RectTransform* rt = obj.getComponent<RectTransform>();
    const Canvas* canvas = rt ? ui::rootCanvasOf(obj) : nullptr;
    // A missing RectTransform leaves `canvas` null as well, so this one test covers both pointers.
    if (!canvas || text.text.empty() || text.color.a <= 0 || !text.enabled() || !obj.activeInHierarchy()) return std::nullopt;
    auto corners = screenCorners(*canvas, *rt);
    if (!corners) return std::nullopt;
    // The shrink is about the button's centre, not the text's, so a label also moves with its
    // button: a corner 100 pixels from that centre ends up 95 away.
    if (const Button* pressed = pressedButtonOver(obj))
        if (auto* brt = pressed->object().getComponent<RectTransform>())
            if (auto bc = screenCorners(*canvas, *brt)) shrinkAbout(*corners, ((*bc)[0] + (*bc)[2]) * 0.5f, kPressedScale);
    return runIn(text, *rt, *canvas, *corners, text.color);
}

std::array<glm::vec2, 4> textBlockCorners(const TextRun& run, glm::vec2 size) {
    const glm::vec2 bl = run.corners[0], tl = run.corners[1], br = run.corners[3];
    const float width = glm::length(br - bl), height = glm::length(tl - bl);
    if (width <= 0 || height <= 0) return {bl, bl, bl, bl};
    const glm::vec2 across = (br - bl) / width, up = (tl - bl) / height;
    // The alignments form a three by three grid read row by row from the upper left: value 5 is
    // column 2, row 1, the right edge at middle height.
    const int column = int(run.alignment) % 3, row = int(run.alignment) / 3;
    // A block of 80 in a width of 200 starts at 0, 60 or 120. One wider than the rectangle gets a
    // negative start: 240 when centred starts at -20 and overhangs both sides equally.
    const float x = column == 0 ? 0.0f : column == 1 ? (width - size.x) * 0.5f : width - size.x;
    const float down = row == 0 ? 0.0f : row == 1 ? (height - size.y) * 0.5f : height - size.y;
    const glm::vec2 topLeft = tl + across * x - up * down;
    return {topLeft - up * size.y, topLeft, topLeft + across * size.x, topLeft + across * size.x - up * size.y};
}

std::array<glm::vec2, 4> textInkCorners(const TextRun& run, const TextMeasure& m) {
    const auto block = textBlockCorners(run, m.block);
    const glm::vec2 topLeft = block[1];
    // Dividing the block's edges by its measured size gives back the screen directions of one
    // pixel across and down; an empty block has none, and the zero vector avoids dividing by zero.
    const glm::vec2 across = m.block.x > 0 ? (block[2] - block[1]) / m.block.x : glm::vec2(0);
    const glm::vec2 down = m.block.y > 0 ? (block[0] - block[1]) / m.block.y : glm::vec2(0);
    const glm::vec2 inkTopLeft = topLeft + across * m.inkOffset.x + down * m.inkOffset.y;
    return {inkTopLeft + down * m.inkSize.y, inkTopLeft, inkTopLeft + across * m.inkSize.x,
            inkTopLeft + across * m.inkSize.x + down * m.inkSize.y};
}

namespace {
void addPieces(const std::vector<ui::DrawItem>& items, RoundShapes round, std::vector<UiPiece>& out) {
    for (const ui::DrawItem& item : items) {
        const Object& obj = item.graphic->object();
        const RectTransform* rt = obj.getComponent<RectTransform>();
        if (!rt || item.graphic->color.a <= 0) continue;
        auto corners = screenCorners(*item.canvas, *rt);
        if (!corners) continue;
        UiPiece piece;
        piece.cache = cacheOver(obj);
        if (item.clipped) {
            // The clip is projected from two opposite corners, then sorted by min and max, since
            // either axis may come out reversed on the screen.
            auto lo = ui::canvasWorldToScreen(*item.canvas, glm::vec3(item.clip.min, 0.0f));
            auto hi = ui::canvasWorldToScreen(*item.canvas, glm::vec3(item.clip.max(), 0.0f));
            // Without a known clip the item is dropped rather than drawn outside its mask.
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
            const float width = rt->rect().size.x;
            // Measured after the shrink, so a held frame's corner radius and border shrink in step
            // with its rectangle.
            const float perUnit = width > 0 ? glm::length((*corners)[3] - (*corners)[0]) / width : 0.0f;
            // A frame can be more than one mesh (its border and its face), each its own piece.
            for (Mesh& mesh : imageMeshes(*image, *corners, perUnit, color, round)) {
                if (mesh.empty()) continue;
                UiPiece part{std::move(mesh), std::nullopt, piece.clip, piece.cache};
                out.push_back(std::move(part));
            }
            continue;
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            if (text->text.empty()) continue;
            piece.text = runIn(*text, *rt, *item.canvas, *corners, color);
        } else {
            continue;
        }
        out.push_back(std::move(piece));
    }
}
}  // namespace

std::vector<UiPiece> uiPieces(Engine& engine, RoundShapes round) {
    std::vector<UiPiece> out;
    addPieces(ui::drawList(engine), round, out);
    // Added last, so the ring lies over the rest of the UI.
    if (auto ring = focusRing(engine)) out.push_back(std::move(*ring));
    return out;
}

std::vector<UiPiece> worldPictureUiPieces(Engine& engine, RoundShapes round) {
    std::vector<ui::DrawItem> items = ui::drawList(engine);
    std::erase_if(items, [](const ui::DrawItem& item) { return item.canvas->renderMode != RenderMode::WorldSpace; });
    const std::vector<ui::DrawItem> captions = ui::drawList(engine, CanvasUse::WorldPictures);
    // Appended after the world-space items, because addPieces keeps this order and the captions
    // must paint over the markers.
    items.insert(items.end(), captions.begin(), captions.end());
    std::vector<UiPiece> out;
    addPieces(items, round, out);
    return out;
}

}  // namespace pal
