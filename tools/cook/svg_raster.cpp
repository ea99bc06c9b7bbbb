/*
 * Draws SVG text into a cairo surface of the wanted size and copies the pixels out as packed RGBA
 * rows. librsvg parses and renders, and a failure in either step is logged and gives an empty
 * result. The handle, context and surface are C objects released by hand, so a new early return
 * must free those already made.
 */
#include "svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/log.h"

namespace cook {

std::optional<pal::png::Image> rasteriseSvg(const std::string& svg, int width, int height) {
    // Zero or negative sides become 1 and large ones stop at kMaxSide; the result carries these
    // clamped sizes.
    width = std::clamp(width, 1, pal::png::kMaxSide);
    height = std::clamp(height, 1, pal::png::kMaxSide);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        pal::log::warning(std::string("cannot read a vector drawing: ") + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    std::optional<pal::png::Image> out;
    if (!drawn) {
        pal::log::warning(std::string("cannot draw a vector drawing: ") + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    } else {
        // Cairo may hold back drawing, so it must be flushed before the bytes are read directly.
        cairo_surface_flush(surface);
        out.emplace();
        out->width = width;
        out->height = height;
        out->rgba.resize(size_t(width) * size_t(height) * 4);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Surface rows may be padded, so source rows step by the stride while output rows are
        // exactly width * 4 bytes.
        const int stride = cairo_image_surface_get_stride(surface);
        // Cairo keeps native-endian ARGB words with the colour multiplied by
        // alpha; SDL blends straight RGBA bytes.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t argb;
                std::memcpy(&argb, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
                const unsigned a = argb >> 24;
                // Divides alpha back out, rounding to nearest: c = 64 with a = 128 gives (16320 +
                // 64) / 128 = 128. Zero alpha gives 0 instead of a division by zero.
                auto straight = [a](unsigned c) { return uint8_t(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
                unsigned char* p = &out->rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                p[0] = straight((argb >> 16) & 0xff);
                p[1] = straight((argb >> 8) & 0xff);
                p[2] = straight(argb & 0xff);
                p[3] = uint8_t(a);
            }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace cook
