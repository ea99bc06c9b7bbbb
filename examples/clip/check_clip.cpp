// Checks the dive clip a script shared: the one animated WebP in a folder,
// FRAMES frames of 50 ms long in all (the encoder folds a frame that repeats
// the one before into it), WIDTH pixels wide, at most 1 MB, showing movement. With
// --frame K OUT.png it also writes decoded frame K as a picture to look at.
//
//   check_clip FOLDER FRAMES WIDTH [--frame K OUT.png]
#include <webp/demux.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/files.h"
#include "platform/app/png_codec.h"

namespace fs = std::filesystem;
constexpr int kFrameMs = 50;
// A dive's clip must stay small enough to send from a phone.
constexpr size_t kMaxBytes = 1024 * 1024;

int main(int argc, char** argv) {
    if (argc != 4 && argc != 7) {
        std::fprintf(stderr, "usage: check_clip FOLDER FRAMES WIDTH [--frame K OUT.png]\n");
        return 2;
    }
    std::vector<fs::path> clips;
    std::error_code ec;
    for (fs::directory_iterator it(argv[1], ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".webp") clips.push_back(it->path());
    if (clips.size() != 1) {
        std::fprintf(stderr, "check_clip: %zu clips in %s, expected one\n", clips.size(), argv[1]);
        return 1;
    }
    std::string bytes;
    {
        FILE* f = std::fopen(clips[0].c_str(), "rb");
        if (!f) return 1;
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
    }
    bool ok = true;
    if (bytes.size() > kMaxBytes) {
        std::fprintf(stderr, "check_clip: the clip takes %zu bytes, more than %zu\n", bytes.size(), kMaxBytes);
        ok = false;
    }
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder, &info)) {
        std::fprintf(stderr, "check_clip: %s is not an animated WebP\n", clips[0].c_str());
        return 1;
    }
    const int wantFrames = std::atoi(argv[2]), wantWidth = std::atoi(argv[3]);
    const int dumpFrame = argc == 7 ? std::atoi(argv[5]) : -1;
    if (int(info.frame_count) > wantFrames || int(info.canvas_width) != wantWidth) {
        std::fprintf(stderr, "check_clip: %u frames of %ux%u, expected %d frames %d wide\n", info.frame_count,
                     info.canvas_width, info.canvas_height, wantFrames, wantWidth);
        ok = false;
    }
    std::vector<uint8_t> previous;
    int changed = 0, index = 0;
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
        const size_t size = size_t(info.canvas_width) * info.canvas_height * 4;
        std::vector<uint8_t> frame(pixels, pixels + size);
        if (!previous.empty() && frame != previous) ++changed;
        if (index == dumpFrame &&
            !pal::files::writeAtomically(argv[6], pal::png::encode(int(info.canvas_width), int(info.canvas_height),
                                                                   frame.data())))
            ok = false;
        previous = std::move(frame);
        ++index;
    }
    if (timestamp != wantFrames * kFrameMs) {
        std::fprintf(stderr, "check_clip: the clip lasts %d ms, expected %d frames of %d ms\n", timestamp, wantFrames,
                     kFrameMs);
        ok = false;
    }
    // The diver flies through almost every frame.
    if (changed < index / 2) {
        std::fprintf(stderr, "check_clip: only %d of %d frames show movement\n", changed, index);
        ok = false;
    }
    WebPAnimDecoderDelete(decoder);
    return ok ? 0 : 1;
}
