/*
 * Encodes one picture in memory once for each pairing of the six filter choices and two zlib
 * strategies, twelve attempts in all, and returns the shortest result. The picture's size and byte
 * count are checked once up front, because each attempt derives its row pointers from them. An
 * attempt that fails gives an empty vector, which the comparison skips, so the other attempts
 * still count.
 */
#include "png_smallest.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <string>

#include "platform/core/log.h"

namespace cook {
namespace {

constexpr int kFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                            PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
constexpr int kStrategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED};

// libpng hands over the file in pieces, in order; the io pointer is the output vector that
// encodeWith registers.
void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void noFlush(png_structp) {}
// libpng requires that an error handler does not return, so this jumps back to the setjmp in
// encodeWith.
void onError(png_structp png, png_const_charp message) {
    pal::log::warning(std::string("PNG encoding failed: ") + message);
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// One encoding with the given row filters and zlib strategy; empty on failure.
std::vector<unsigned char> encodeWith(const pal::png::Image& image, int filters, int strategy) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Built before setjmp, so a jump back cannot skip its destructor. At width 3, row 2 starts at
    // byte 2 * 3 * 4 = 24.
    std::vector<png_const_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y) rows[size_t(y)] = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, noFlush);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, strategy);
    png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::vector<unsigned char> encodeSmallestPng(const pal::png::Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > pal::png::kMaxSide || image.height > pal::png::kMaxSide ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        pal::log::warning("cannot encode a picture of " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " with " + std::to_string(image.rgba.size()) + " bytes as PNG");
        return {};
    }
    std::vector<unsigned char> best;
    for (int filters : kFilters)
        for (int strategy : kStrategies) {
            auto bytes = encodeWith(image, filters, strategy);
            // Strictly smaller, so on a tie the earlier attempt stays.
            if (!bytes.empty() && (best.empty() || bytes.size() < best.size())) best = std::move(bytes);
        }
    return best;
}

}  // namespace cook
