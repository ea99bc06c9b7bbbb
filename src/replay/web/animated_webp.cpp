/*
 * Rearranges WebP chunks without decoding a pixel. stillFrame walks one file and copies out its
 * picture chunks, headers included; assemble wraps each such copy in an ANMF chunk behind the VP8X
 * and ANIM headers. Both pad chunks to even length, so a still's bytes go into the animation
 * unchanged.
 */
#include "replay/web/animated_webp.h"

#include <algorithm>
#include <cstring>

namespace replay::animated_webp {
namespace {

// Starts at the highest byte, so the bytes 2A 01 read as 0x012A, 298. At most 4 bytes fit the
// result.
uint32_t le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// The size field leaves out the header and the pad byte: a 5-byte payload is stated as 5 but takes
// 8 + 5 + 1 = 14 bytes.
void putChunk(std::vector<uint8_t>& out, const char* fourcc, const std::vector<uint8_t>& payload) {
    out.insert(out.end(), fourcc, fourcc + 4);
    putLe(out, uint32_t(payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() % 2) out.push_back(0);  // chunks start on even offsets
}

bool is(const uint8_t* fourcc, const char* name) { return std::memcmp(fourcc, name, 4) == 0; }

// The picture size a VP8 or VP8L bitstream states; false when it states none.
bool bitstreamSize(const uint8_t* fourcc, const uint8_t* p, uint32_t size, int& width, int& height) {
    // The size is read only after the length and start code match. The mask keeps the low 14 bits
    // of each field, as the top two hold a scaling hint.
    if (is(fourcc, "VP8 ")) {
        if (size < 10 || p[3] != 0x9d || p[4] != 0x01 || p[5] != 0x2a) return false;
        width = int(le(p + 6, 2) & 0x3fff);
        height = int(le(p + 8, 2) & 0x3fff);
    } else {
        if (size < 5 || p[0] != 0x2f) return false;
        // Both sides are stored less one, 14 bits each: 640x480 is held as 639 in the low bits and
        // 479 above them.
        const uint32_t bits = le(p + 1, 4);
        width = int(bits & 0x3fff) + 1;
        height = int((bits >> 14) & 0x3fff) + 1;
    }
    return width > 0 && height > 0;
}

}  // namespace

bool stillFrame(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& chunks,
                std::string& error) {
    chunks.clear();
    if (file.size() < 12 || !is(file.data(), "RIFF") || !is(file.data() + 8, "WEBP")) {
        error = "not a WebP file";
        return false;
    }
    // The stated size does not count the first 8 bytes. The smaller bound keeps the walk inside
    // the buffer when the header claims too much, and leaves out bytes after the RIFF data.
    const size_t end = std::min(file.size(), size_t(le(file.data() + 4, 4)) + 8);
    for (size_t at = 12; at + 8 <= end;) {
        const uint8_t* fourcc = file.data() + at;
        const uint32_t size = le(fourcc + 4, 4);
        // Compared by subtraction, which the loop condition keeps from going below zero; adding a
        // huge size to the offset could wrap where size_t has 32 bits.
        if (size > end - at - 8) break;
        const size_t next = at + 8 + size + (size % 2);
        if (is(fourcc, "ANIM") || is(fourcc, "ANMF")) {
            error = "the WebP file is already animated";
            return false;
        }
        if (is(fourcc, "ALPH") || is(fourcc, "VP8 ") || is(fourcc, "VP8L")) {
            // Copies header, payload and pad byte. If the file ends before the pad, the next line
            // supplies it.
            chunks.insert(chunks.end(), fourcc, fourcc + std::min(next, end) - at);
            if (chunks.size() % 2) chunks.push_back(0);
            // An alpha chunk is only collected and the walk goes on; the first bitstream chunk
            // settles the result.
            if (!is(fourcc, "ALPH")) {
                if (bitstreamSize(fourcc, fourcc + 8, size, width, height)) return true;
                error = "the WebP picture states no size";
                return false;
            }
        }
        at = next;
    }
    error = "the WebP file holds no picture";
    return false;
}

std::vector<uint8_t> assemble(int width, int height, const std::vector<std::vector<uint8_t>>& frames, int frameMs) {
    bool alpha = false;
    // stillFrame stops at the bitstream, so an alpha chunk can only stand at the front and the
    // first four bytes tell.
    for (const auto& f : frames) alpha = alpha || (f.size() >= 4 && is(f.data(), "ALPH"));

    std::vector<uint8_t> header;
    header.push_back(uint8_t(0x02 | (alpha ? 0x10 : 0)));  // animation, and alpha when a frame has it
    putLe(header, 0, 3);
    // Sizes are stored less one in three bytes, so width and height must be at least 1.
    putLe(header, uint32_t(width - 1), 3);
    putLe(header, uint32_t(height - 1), 3);
    std::vector<uint8_t> anim;
    putLe(anim, 0xff000000u, 4);  // background: opaque black
    putLe(anim, 0, 2);            // loop for ever

    std::vector<uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    putChunk(out, "VP8X", header);
    putChunk(out, "ANIM", anim);
    for (const auto& f : frames) {
        std::vector<uint8_t> frame;
        putLe(frame, 0, 3);  // at the top left corner
        putLe(frame, 0, 3);
        putLe(frame, uint32_t(width - 1), 3);
        putLe(frame, uint32_t(height - 1), 3);
        putLe(frame, uint32_t(frameMs), 3);
        frame.push_back(0x02);  // replaces what was there, without blending
        frame.insert(frame.end(), f.begin(), f.end());
        putChunk(out, "ANMF", frame);
    }
    // Known only once every chunk is in, so it overwrites the four zeros put after "RIFF". It
    // leaves out those first 8 bytes.
    const uint32_t riff = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + size_t(i)] = uint8_t(riff >> (8 * i));
    return out;
}

}  // namespace replay::animated_webp
