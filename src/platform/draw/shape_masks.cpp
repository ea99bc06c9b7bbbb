#include "platform/draw/shape_masks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace pal::masks {
namespace {

// Radii and band widths are kept to a quarter of a pixel: a shape that grows
// in a tween needs a new picture only every quarter pixel, and the corner
// moves by at most an eighth of one.
constexpr float kStep = 4.0f;
// Two texels a pixel: the fade, sampled between texel centres, bends where it
// should to within an eighth of its height.
constexpr float kTexelsPerPixel = 2.0f;
// A picture not drawn for this many frames is let go.
constexpr int kIdleFrames = 120;

// One corner picture: texel (i, j) holds the coverage at ((i + 0.5) / 2 - outside,
// (j + 0.5) / 2 - outside) pixels in from the two edges that meet there; the last
// column and row are past the round part, where coverage no longer changes
// along the side.
struct Corner {
    SpriteRef sprite;
    int texels = 0;
    float outside = 0;  // pixels of the picture beyond the edges
    float reach = 0;    // pixels in from an edge that the round part can touch
    int lastUsed = 0;
};

int frameNumber = 0;
std::map<std::pair<int, int>, Corner>& corners() {
    static std::map<std::pair<int, int>, Corner> all;
    return all;
}

// Signed distance from a point `in` pixels in from two edges to a corner of
// radius r (negative inside).
float distanceOut(glm::vec2 in, float r) {
    const glm::vec2 q = glm::vec2(r) - in;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A band's key is never 0, which is a fill's.
const Corner& corner(float radius, std::optional<float> halfBand) {
    const std::pair<int, int> key{int(std::lround(radius * kStep)),
                                  halfBand ? std::max(1, int(std::lround(*halfBand * kStep))) : 0};
    Corner& c = corners()[key];
    c.lastUsed = frameNumber;
    if (c.sprite) return c;
    const float r = float(key.first) / kStep, h = float(key.second) / kStep;
    const bool band = key.second > 0;
    // The fade reaches one pixel beyond the outline (and the band's half
    // width); one more texel of nothing keeps the picture's edge clear.
    c.outside = std::ceil(band ? h + 1.0f : 1.0f) + 1.0f;
    c.reach = std::ceil(std::max(r, band ? h + 1.0f : 0.0f));
    c.texels = int((c.outside + c.reach) * kTexelsPerPixel) + 1;
    Sprite sprite;
    sprite.name = "mask/" + std::to_string(key.first) + "-" + std::to_string(key.second);
    sprite.width = sprite.height = c.texels;
    sprite.rgba.resize(size_t(c.texels) * size_t(c.texels) * 4, 255);
    for (int j = 0; j < c.texels; ++j)
        for (int i = 0; i < c.texels; ++i) {
            const glm::vec2 in = (glm::vec2(float(i), float(j)) + 0.5f) / kTexelsPerPixel - c.outside;
            const float d = distanceOut(in, r);
            const float cover = band ? h + 1.0f - std::abs(d) : 1.0f - d;
            sprite.rgba[(size_t(j) * size_t(c.texels) + size_t(i)) * 4 + 3] =
                std::uint8_t(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
        }
    c.sprite = std::make_shared<const Sprite>(std::move(sprite));
    return c;
}

// The three-by-three grid over the box, each cell its own quad: the corners
// show the picture's round part (mirrored), the sides stretch its last column
// or row. The middle, where a filled box is wholly covered, is plain colour in
// a mesh of its own (`middle`), so no picture is sampled there and an opaque
// one covers what is under it; a band has none.
Mesh grid(const Box& box, const Corner& c, const Shade& shade, Mesh* middle) {
    Mesh mesh;
    mesh.sprite = c.sprite;
    const float texels = float(c.texels);
    const float past = (float(c.texels) - 0.5f) / texels;  // the last texel's centre
    struct Span {
        float from, to;    // box pixels from the centre
        float tFrom, tTo;  // texture coordinate at each end
    };
    auto spans = [&](float half) {
        const float inner = std::min(c.reach, half);
        const float edge = (c.outside + inner) * kTexelsPerPixel / texels;
        std::vector<Span> out{{-half - c.outside, -half + inner, 0.0f, edge}};
        if (half - inner > -half + inner) out.push_back({-half + inner, half - inner, past, past});
        out.push_back({half - inner, half + c.outside, edge, 0.0f});
        return out;
    };
    const std::vector<Span> xs = spans(box.half.x), ys = spans(box.half.y);
    auto at = [&](float x, float y) { return box.centre + box.across * x + box.up * y; };
    auto colourAt = [&](float x, float y) {
        const glm::vec2 uv{box.half.x > 0 ? (x + box.half.x) / (2 * box.half.x) : 0.5f,
                           box.half.y > 0 ? (y + box.half.y) / (2 * box.half.y) : 0.5f};
        return shade(glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f)));
    };
    for (size_t row = 0; row < ys.size(); ++row)
        for (size_t col = 0; col < xs.size(); ++col) {
            const bool inside = xs[col].tFrom == past && ys[row].tFrom == past;
            if (inside && !middle) continue;
            Mesh& to = inside ? *middle : mesh;
            const Span& x = xs[col];
            const Span& y = ys[row];
            const int first = int(to.vertices.size());
            to.add({at(x.from, y.from), colourAt(x.from, y.from), {x.tFrom, y.tFrom}});
            to.add({at(x.to, y.from), colourAt(x.to, y.from), {x.tTo, y.tFrom}});
            to.add({at(x.to, y.to), colourAt(x.to, y.to), {x.tTo, y.tTo}});
            to.add({at(x.from, y.to), colourAt(x.from, y.to), {x.tFrom, y.tTo}});
            to.triangle(first, first + 1, first + 2);
            to.triangle(first, first + 2, first + 3);
        }
    return mesh;
}

}  // namespace

std::optional<Box> boxOf(glm::vec2 centre, glm::vec2 unitAcross, glm::vec2 unitUp, glm::vec2 size, float radius) {
    const float sx = glm::length(unitAcross), sy = glm::length(unitUp);
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return std::nullopt;
    const glm::vec2 across = unitAcross / sx, up = unitUp / sy;
    if (std::abs(sx - sy) > 1e-3f * std::max(sx, sy) || std::abs(glm::dot(across, up)) > 1e-3f) return std::nullopt;
    Box box;
    box.centre = centre;
    box.across = across;
    box.up = up;
    box.half = glm::abs(size) * sx * 0.5f;
    box.radius = std::clamp(radius * sx, 0.0f, std::min(box.half.x, box.half.y));
    return box;
}

MeshList filled(const Box& box, const Shade& shade) {
    if (!(box.half.x > 0) || !(box.half.y > 0)) return {};
    Mesh middle;
    Mesh rim = grid(box, corner(box.radius, std::nullopt), shade, &middle);
    MeshList out;
    if (!middle.empty()) out.push_back(std::move(middle));
    if (!rim.empty()) out.push_back(std::move(rim));
    return out;
}

Mesh stroked(const Box& box, float width, Color color) {
    if (!(width > 0) || !(box.half.x > 0) || !(box.half.y > 0)) return {};
    return grid(box, corner(box.radius, width * 0.5f), [&](glm::vec2) { return color; }, nullptr);
}

void endFrame() {
    ++frameNumber;
    std::erase_if(corners(), [](const auto& entry) { return frameNumber - entry.second.lastUsed > kIdleFrames; });
}

size_t kept() { return corners().size(); }

}  // namespace pal::masks
