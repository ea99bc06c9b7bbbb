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

// Corner pictures share one page, so that a back-end draws them all (and
// plain colour, from its white block) from one texture: under a software GL a
// change of texture costs more than the pixels of a small shape. The page
// starts small and doubles, up to kLargestPage, when a frame's pictures did
// not fit; a picture larger than kLargestPicture gets a page of its own.
constexpr int kFirstPage = 256;
constexpr int kLargestPage = 1024;
constexpr int kLargestPicture = 160;
constexpr int kWhite = 4;  // the white block's side, top left
// A box's middle smaller than this (pixels) is drawn from the white block, with
// its rim, in one go; a larger one as plain colour, which fills faster than
// sampling a picture, for the one change of state.
constexpr float kWhiteMiddle = 256.0f * 256.0f;

// One corner picture: texel (i, j) holds the coverage at ((i + 0.5) / 2 - outside,
// (j + 0.5) / 2 - outside) pixels in from the two edges that meet there; the last
// column and row are past the round part, where coverage no longer changes
// along the side. It sits at `at` in its page's texels.
struct Corner {
    SpriteRef sprite;
    glm::vec2 at{0.0f};
    int texels = 0;
    float outside = 0;  // pixels of the picture beyond the edges
    float reach = 0;    // pixels in from an edge that the round part can touch
    int lastUsed = 0;
};

struct Page {
    SpriteRef sprite;
    std::shared_ptr<PicturePage> pixels;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // where the next picture goes
    bool overflowed = false;                      // a picture of this frame did not fit
};

int frameNumber = 0;
std::map<std::pair<int, int>, Corner>& corners() {
    static std::map<std::pair<int, int>, Corner> all;
    return all;
}

std::shared_ptr<PicturePage> blankPage(int side) {
    auto page = std::make_shared<PicturePage>();
    page->width = page->height = side;
    page->rgba.assign(size_t(side) * size_t(side) * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (x >= kWhite || y >= kWhite) page->rgba[(size_t(y) * size_t(side) + size_t(x)) * 4 + 3] = 0;
    return page;
}

SpriteRef spriteOf(const std::string& name, const std::shared_ptr<PicturePage>& pixels) {
    Sprite sprite;
    sprite.name = name;
    sprite.width = pixels->width;
    sprite.height = pixels->height;
    sprite.pixels = pixels;
    return std::make_shared<const Sprite>(std::move(sprite));
}

Page& page() {
    static Page p;
    if (!p.sprite) {
        p.pixels = blankPage(kFirstPage);
        p.sprite = spriteOf("mask/page", p.pixels);
        p.shelfX = kWhite + 1;
    }
    return p;
}

// A place for a square of `side` texels on the page, with a texel of nothing
// around it so that sampling at its edge does not reach a neighbour.
std::optional<glm::ivec2> place(int side) {
    Page& p = page();
    const int w = p.pixels->width, h = p.pixels->height, room = side + 1;
    if (p.shelfX + room > w) {
        p.shelfY += p.shelfHeight;
        p.shelfX = 0;
        p.shelfHeight = 0;
    }
    if (p.shelfY == 0 && p.shelfX < kWhite + 1) p.shelfX = kWhite + 1;
    if (p.shelfX + room > w || p.shelfY + room > h) {
        p.overflowed = true;
        return std::nullopt;
    }
    const glm::ivec2 at{p.shelfX + 1, p.shelfY + 1};
    p.shelfX += room;
    p.shelfHeight = std::max(p.shelfHeight, room);
    return at;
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
    std::shared_ptr<PicturePage> pixels;
    std::optional<glm::ivec2> spot = c.texels <= kLargestPicture ? place(c.texels) : std::nullopt;
    if (spot) {
        c.sprite = page().sprite;
        pixels = page().pixels;
    } else {
        pixels = blankPage(c.texels);
        c.sprite = spriteOf("mask/" + std::to_string(key.first) + "-" + std::to_string(key.second), pixels);
        spot = glm::ivec2(0);
    }
    c.at = *spot;
    for (int j = 0; j < c.texels; ++j)
        for (int i = 0; i < c.texels; ++i) {
            const glm::vec2 in = (glm::vec2(float(i), float(j)) + 0.5f) / kTexelsPerPixel - c.outside;
            const float d = distanceOut(in, r);
            const float cover = band ? h + 1.0f - std::abs(d) : 1.0f - d;
            const size_t texel = size_t(spot->y + j) * size_t(pixels->width) + size_t(spot->x + i);
            pixels->rgba[texel * 4 + 3] = std::uint8_t(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
        }
    pixels->changed(spot->y, spot->y + c.texels);
    return c;
}

// The three-by-three grid over the box, each cell its own quad: the corners
// show the picture's round part (mirrored), the sides stretch its last column
// or row. The middle, where a filled box is wholly covered, comes from the
// page's white block with the rim when it is small, and is plain colour in a
// mesh of its own (`middle`) when it is large; a band has none.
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
    // From the picture's own texture coordinates to its page's.
    const glm::vec2 pageSize{float(c.sprite->width), float(c.sprite->height)};
    auto onPage = [&](float u, float v) { return (c.at + glm::vec2(u, v) * texels) / pageSize; };
    const glm::vec2 whiteUv = glm::vec2(kWhite * 0.5f) / pageSize;
    auto colourAt = [&](float x, float y) {
        const glm::vec2 uv{box.half.x > 0 ? (x + box.half.x) / (2 * box.half.x) : 0.5f,
                           box.half.y > 0 ? (y + box.half.y) / (2 * box.half.y) : 0.5f};
        return shade(glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f)));
    };
    const bool smallMiddle = c.sprite == page().sprite && 4 * box.half.x * box.half.y <= kWhiteMiddle;
    for (size_t row = 0; row < ys.size(); ++row)
        for (size_t col = 0; col < xs.size(); ++col) {
            const bool inside = xs[col].tFrom == past && ys[row].tFrom == past;
            if (inside && !middle) continue;
            const bool white = inside && smallMiddle;
            Mesh& to = inside && !white ? *middle : mesh;
            const Span& x = xs[col];
            const Span& y = ys[row];
            const int first = int(to.vertices.size());
            auto uv = [&](float u, float v) { return white ? whiteUv : onPage(u, v); };
            to.add({at(x.from, y.from), colourAt(x.from, y.from), uv(x.tFrom, y.tFrom)});
            to.add({at(x.to, y.from), colourAt(x.to, y.from), uv(x.tTo, y.tFrom)});
            to.add({at(x.to, y.to), colourAt(x.to, y.to), uv(x.tTo, y.tTo)});
            to.add({at(x.from, y.to), colourAt(x.from, y.to), uv(x.tFrom, y.tTo)});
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
    if (!std::isfinite(radius) || !std::isfinite(size.x) || !std::isfinite(size.y)) return std::nullopt;
    Box box;
    box.centre = centre;
    box.across = across;
    box.up = up;
    box.half = glm::abs(size) * sx * 0.5f;
    box.radius = std::clamp(radius * sx, 0.0f, std::min(box.half.x, box.half.y));
    if (box.radius > kLargestRadius) return std::nullopt;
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
    if (!(width > 0) || !(width <= 2 * kLargestBand) || !(box.half.x > 0) || !(box.half.y > 0)) return {};
    return grid(box, corner(box.radius, width * 0.5f), [&](glm::vec2) { return color; }, nullptr);
}

void newFrame() {
    ++frameNumber;
    std::erase_if(corners(), [](const auto& entry) { return frameNumber - entry.second.lastUsed > kIdleFrames; });
    // Pictures let go leave their room on the page; a page that ran out is
    // made anew (larger, if the last frame's pictures did not fit), and the
    // pictures still in use are drawn onto it as they are asked for.
    Page& p = page();
    if (!p.overflowed) return;
    const int side = std::min(p.pixels->width * 2, kLargestPage);
    // Pictures that found no room in the full page (and have pages of their
    // own) join the others on the new page too, as they are asked for.
    std::erase_if(corners(), [&](const auto& entry) {
        return entry.second.sprite == p.sprite || entry.second.texels <= kLargestPicture;
    });
    p.pixels = blankPage(side);
    p.sprite = spriteOf("mask/page", p.pixels);
    p.shelfX = kWhite + 1;
    p.shelfY = p.shelfHeight = 0;
    p.overflowed = false;
}

size_t kept() { return corners().size(); }

}  // namespace pal::masks
