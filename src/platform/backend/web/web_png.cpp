// PNG files in the browser build, without libpng: pictures are written as
// PNGs with stored (uncompressed) deflate blocks, which every reader takes.
// Reading PNGs is the browser's job here (sprites are decoded by the page), so
// decode() reports that it cannot and gives nothing.
#include <array>
#include <cstdint>
#include <string>

#include "platform/app/png_codec.h"
#include "platform/core/log.h"

namespace pal::png {
namespace {

// Built once, on first use; entry n is the CRC remainder of byte n after eight shift steps. For n
// = 128, seven shifts leave 1 and the eighth gives 0xedb88320.
const std::array<uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// PNG numbers and the zlib checksum are stored highest byte first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so it starts here.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = 0xffffffffu;
    for (size_t i = start; i < out.size(); ++i) crc = crcTable()[(crc ^ out[i]) & 0xff] ^ (crc >> 8);
    put32(out, crc ^ 0xffffffffu);
}

}  // namespace

// rgba must hold width * height * 4 bytes, top row first. A size out of range or a null pointer
// gives an empty vector.
std::vector<unsigned char> encode(int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba) {
        log::warning("cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture as PNG");
        return {};
    }
    const size_t row = size_t(width) * 4 + 1;  // a filter byte, then the pixels
    std::vector<unsigned char> raw;
    raw.reserve(row * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const unsigned char* src = rgba + size_t(y) * size_t(width) * 4;
        raw.insert(raw.end(), src, src + size_t(width) * 4);
    }
    std::vector<unsigned char> z{0x78, 0x01};
    // Adler-32 over the uncompressed bytes, filter bytes included: a single byte 5 would give a =
    // 6 and b = 6.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0;;) {
        // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465. The
        // block that reaches the end is flagged last, so an exact multiple needs no empty block
        // after it.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back((unsigned char)(n & 0xff));
        z.push_back((unsigned char)(n >> 8));
        // The length is repeated with its bits inverted: 4465 (0x1171) is written as 71 11 8e ee.
        z.push_back((unsigned char)(~n & 0xff));
        z.push_back((unsigned char)((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
        if (last) break;
    }
    put32(z, (b << 16) | a);

    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

std::optional<Image> decode(const void*, size_t) {
    log::warning("reading PNG files is not available in the browser build");
    return std::nullopt;
}

}  // namespace pal::png
