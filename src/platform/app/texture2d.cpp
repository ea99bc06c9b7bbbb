/*
 * Stores pixels top row first while callers address them from the bottom left; the offset helper
 * does the flip for single pixels and row copies alike. Reading from the drawn frame clips against
 * both pictures, and PNG conversion passes the buffer on unflipped because the row orders agree.
 */
#include "platform/app/texture2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/app/png_codec.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_backend.h"

namespace pal {
namespace {
int clampSide(int v) {
    if (v >= 0 && v <= png::kMaxSide) return v;
    log::warning("texture side " + std::to_string(v) + " is out of range");
    return std::clamp(v, 0, png::kMaxSide);
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(clampSide(width)), height_(clampSide(height)), pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

Rgba8 Texture2D::GetPixel32(int x, int y) const {
    // Must come before offset, which does no range check of its own.
    if (!inside(x, y)) return {};
    const uint8_t* p = &pixels_[offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Rgba8 c) {
    if (!inside(x, y)) return;
    uint8_t* p = &pixels_[offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Texture2D::ReadPixels(ScreenRect source, int destX, int destY) {
    Engine* engine = Engine::currentOrNull();
    RenderBackend* backend = engine ? Rendering::backendOf(*engine) : nullptr;
    Texture2D frame;
    if (!backend || !backend->readPixels(*engine, frame)) {
        log::warning("ReadPixels: there is no drawn frame to read");
        return;
    }
    const int sx = int(std::floor(source.x)), sy = int(std::floor(source.y));
    const int w = int(std::lround(source.width)), h = int(std::lround(source.height));
    // The part of the rectangle that lies inside both pictures, row by row.
    const int x0 = std::max({0, -sx, -destX}), x1 = std::min({w, frame.width_ - sx, width_ - destX});
    // The bounds count from the corner of the source rectangle. With sy = -5, destY = 0, h = 20, a
    // frame 100 high and a texture 64 high, y runs from 5 to 19, so frame row 0 lands in texture
    // row 5.
    const int y0 = std::max({0, -sy, -destY}), y1 = std::min({h, frame.height_ - sy, height_ - destY});
    // Testing x0 < x1 matters when nothing overlaps: a negative difference would turn into a huge
    // size_t for memcpy.
    for (int y = y0; y < y1 && x0 < x1; ++y)
        std::memcpy(&pixels_[offset(destX + x0, destY + y)], &frame.pixels_[frame.offset(sx + x0, sy + y)],
                    size_t(x1 - x0) * 4);
}

std::vector<unsigned char> Texture2D::EncodeToPNG() const { return png::encode(width_, height_, pixels_.data()); }

bool Texture2D::LoadImage(const std::vector<unsigned char>& bytes) {
    auto image = png::decode(bytes.data(), bytes.size());
    // The members change only after a successful decode, and all together, since inside and offset
    // rely on the sizes matching the buffer.
    if (!image) return false;
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->rgba);
    return true;
}

}  // namespace pal
