/*
 * Loads the file whole and has libwebp's animation decoder build each full canvas, copying them
 * out in turn. If no decoder can be made, the list is empty and width and height are left as they
 * were.
 */
#pragma once
// Every frame of an animated WebP as it plays, in RGBA, top row first.
#include <webp/demux.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::vector<uint8_t>> played(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Only points into `bytes`, which must outlive the decoder.
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    std::vector<std::vector<uint8_t>> frames;
    if (!decoder) return frames;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    width = int(info.canvas_width);
    height = int(info.canvas_height);
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    // The decoder owns and reuses `pixels`, hence the copy: 10 by 5 pixels make 200 bytes.
    while (WebPAnimDecoderGetNext(decoder, &pixels, &timestamp))
        frames.emplace_back(pixels, pixels + size_t(width) * size_t(height) * 4);
    WebPAnimDecoderDelete(decoder);
    return frames;
}
