/*
 * Converts between RGBA pixel buffers and PNG bytes with libpng's simplified API, entirely in
 * memory. Both directions limit the sides to kMaxSide, and a failure logs a warning and returns an
 * empty result. Each png_image starts zeroed with its version set, as that API requires, before
 * any call uses it.
 */
#include "platform/app/png_codec.h"

#include <png.h>

#include <string>

#include "platform/core/log.h"

namespace pal::png {

std::vector<unsigned char> encode(int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba) {
        log::warning("cannot encode an empty picture as PNG");
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // First ask for the size, then write into a buffer of that size.
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed. A row stride of 0 means tightly
    // packed rows, top row first.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) {
        log::warning(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<unsigned char> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) {
        log::warning(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    // The second call leaves the number of bytes really written in size, so the buffer is fitted
    // to that.
    out.resize(size);
    return out;
}

std::optional<Image> decode(const void* bytes, size_t size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!bytes || size == 0 || !png_image_begin_read_from_memory(&image, bytes, size)) {
        log::warning(std::string("not a readable PNG: ") + (size ? image.message : "no bytes"));
        png_image_free(&image);
        return std::nullopt;
    }
    // The header alone gives these sizes, so an oversized picture is refused before memory for its
    // pixels is allocated.
    if (image.width > png_uint_32(kMaxSide) || image.height > png_uint_32(kMaxSide)) {
        log::warning("PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " is too large");
        png_image_free(&image);
        return std::nullopt;
    }
    // Set before the read is finished, so that libpng converts gray or palette sources to four
    // bytes per pixel; a 2 x 3 picture then takes 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        log::warning(std::string("PNG decoding failed: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace pal::png
