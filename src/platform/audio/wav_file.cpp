/*
 * Turns clips into WAV bytes and back. Encoding fills a buffer sized beforehand with a fixed
 * header and then the samples. Decoding first walks the chunks to find and check the format and
 * the place of the samples, and converts them only after that. Numbers are put together byte by
 * byte, so the machine's own byte order does not matter.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pal::wav {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
// About an hour of mono samples: more is a damaged size field, not a clip.
constexpr uint32_t kMaxDataBytes = 1u << 30;

// Little-endian fields into a buffer of the file's final size.
struct Writer {
    // Moves past each field as it is written, with no check against the end, so the buffer's size
    // must match the fields written.
    unsigned char* at;
    void tag(const char* t) { std::memcpy(at, t, 4), at += 4; }
    void u16(uint16_t v) { *at++ = uint8_t(v), *at++ = uint8_t(v >> 8); }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) *at++ = uint8_t(v >> (8 * i));
    }
};

uint16_t get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, because a top byte of 128 or more shifted by 24 would not
// fit a signed int. The bytes 44 AC 00 00 (hex) give 44100.
uint32_t get32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

std::vector<unsigned char> encode(const AudioClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    // The 44 bytes are 12 for the RIFF header, 24 for the format chunk and 8 for the data chunk's
    // tag and size. A clip of 100 samples takes 244 bytes.
    std::vector<unsigned char> out(44 + size_t(dataBytes));
    Writer w{out.data()};
    w.tag("RIFF");
    // Counts what follows this field, which is the whole file less 8 bytes: 236 for 100 samples.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(kPcm);
    w.u16(1);  // mono
    w.u32(uint32_t(clip.sampleRate));
    // Bytes per second, at two bytes a sample: 88200 for 44100 Hz.
    w.u32(uint32_t(clip.sampleRate) * 2);
    w.u16(2);   // bytes per frame
    w.u16(16);  // bits per sample
    w.tag("data");
    w.u32(dataBytes);
    for (float s : clip.samples) {
        // Rounded to the nearest step; out of range or not a number, the nearest end or silence.
        const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // 0.5 is stored as 16384 and -1 as -32768. 1 would give 32768, which does not fit 16 bits,
        // so it is held at 32767.
        w.u16(uint16_t(int16_t(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L))));
    }
    return out;
}

namespace {

// Where the samples are and how they are stored.
struct Layout {
    bool isFloat = false;
    uint32_t rate = 0;
    size_t offset = 0;  // of the first sample
    size_t count = 0;   // samples
};

std::optional<Layout> parse(const unsigned char* p, size_t size, std::string& error) {
    // The size is tested first, so that neither comparison reads past the buffer.
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    // Chunks: a four-letter tag, a size, the body padded to an even length.
    size_t at = 12;
    while (at + 8 <= size) {
        const std::string_view tag(reinterpret_cast<const char*>(p + at), 4);
        const uint32_t length = get32(p + at + 4);
        const size_t body = at + 8;
        // The loop's condition keeps `body` within `size`, so the subtraction cannot wrap, while
        // adding `length` to `body` could where size_t has 32 bits.
        if (length > size - body) {
            error = "the '" + std::string(tag) + "' chunk runs past the end of the file";
            return std::nullopt;
        }
        if (tag == "fmt ") {
            // The fields below reach up to byte 15 of the body.
            if (length < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            format = get16(p + body);
            channels = get16(p + body + 2);
            rate = get32(p + body + 4);
            bits = get16(p + body + 14);
            haveFormat = true;
        } else if (tag == "data") {
            // The checks below and the sample width all come from the format chunk, so it has to
            // come first.
            if (!haveFormat) {
                error = "the samples come before their format";
                return std::nullopt;
            }
            if (channels != 1) {
                error = std::to_string(channels) + " channels; only mono is read";
                return std::nullopt;
            }
            if (rate == 0 || rate > 384000) {
                error = "a sample rate of " + std::to_string(rate);
                return std::nullopt;
            }
            const bool isFloat = format == kFloat && bits == 32, isPcm16 = format == kPcm && bits == 16;
            if (!isFloat && !isPcm16) {
                error = "format " + std::to_string(format) + " with " + std::to_string(bits) +
                        "-bit samples; only 32-bit float and 16-bit PCM are read";
                return std::nullopt;
            }
            if (length > kMaxDataBytes) {
                error = "the samples are too long";
                return std::nullopt;
            }
            // The first data chunk ends the walk. `bits` is 16 or 32 by now, so the divisor is 2
            // or 4, and a partial sample at the end is dropped: 11 bytes of 16-bit samples count
            // as 5.
            return Layout{isFloat, rate, body, length / (bits / 8)};
        }
        // Steps over the body and the padding byte of an odd length: a 5-byte body at 20 puts the
        // next chunk at 26. Chunks with other tags are skipped this way.
        at = body + length + (length & 1);
    }
    error = haveFormat ? "the file has no samples" : "the file has no format chunk";
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> decode(const std::string& name, const void* bytes, size_t size, std::string& error) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    const auto layout = parse(p, size, error);
    if (!layout) return std::nullopt;
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = int(layout->rate);
    clip.samples.resize(layout->count);
    // The layout's offset and count were checked against the size in parse(), so these reads stay
    // inside the buffer.
    for (size_t i = 0; i < layout->count; ++i) {
        if (layout->isFloat) {
            const uint32_t v = get32(p + layout->offset + i * 4);
            // Copies the bit pattern, as a plain assignment would convert the integer's value
            // instead.
            std::memcpy(&clip.samples[i], &v, 4);
            if (!std::isfinite(clip.samples[i])) {
                error = "sample " + std::to_string(i) + " is not a number";
                return std::nullopt;
            }
        } else {
            // The cast to int16_t brings the sign back: hex 8000 becomes -32768 and so -1.0, and
            // hex 4000 becomes 0.5.
            clip.samples[i] = float(int16_t(get16(p + layout->offset + i * 2))) / 32768.0f;
        }
    }
    return clip;
}

}  // namespace pal::wav
