#include "platform/audio/ogg_file.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pal::ogg {
namespace {

// About an hour of mono samples at 44.1 kHz: more is a damaged stream, not a clip.
constexpr ogg_int64_t kMaxSamples = ogg_int64_t(1) << 28;

// The bytes as the file libvorbisfile reads through its callbacks.
struct Memory {
    const unsigned char* bytes;
    size_t size;
    size_t at = 0;
};

size_t readMemory(void* to, size_t unit, size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    const size_t n = unit ? std::min(count, (m.size - m.at) / unit) : 0;
    std::memcpy(to, m.bytes + m.at, n * unit);
    m.at += n * unit;
    return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m.at) : ogg_int64_t(m.size);
    if (offset < -base || base + offset > ogg_int64_t(m.size)) return -1;
    m.at = size_t(base + offset);
    return 0;
}

long tellMemory(void* source) { return long(static_cast<Memory*>(source)->at); }

// Whether the bytes end with a whole page that closes the stream: a file cut
// short decodes cleanly up to its last whole page, so only this shows it.
bool endsWithTheLastPage(const unsigned char* p, size_t size) {
    constexpr size_t kHeader = 27;  // "OggS", version, flags, granule, serial, sequence, checksum, segments
    for (size_t at = size >= kHeader ? size - kHeader + 1 : 0; at-- > 0;) {
        if (std::memcmp(p + at, "OggS", 4) != 0) continue;
        const size_t segments = p[at + 26];
        if (at + kHeader + segments > size) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += p[at + kHeader + i];
        return at + kHeader + segments + body == size && (p[at + 5] & 0x04) != 0;
    }
    return false;
}

}  // namespace

std::optional<AudioClip> decode(const std::string& name, const void* bytes, size_t size, std::string& error) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (size < 4 || std::memcmp(p, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    if (!endsWithTheLastPage(p, size)) {
        error = "the file is cut short";
        return std::nullopt;
    }
    Memory memory{p, size};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, ov_callbacks{readMemory, seekMemory, nullptr, tellMemory}) != 0) {
        error = "the stream is damaged or not Vorbis audio";
        return std::nullopt;
    }
    AudioClip clip;
    clip.name = name;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (!info || info->channels != 1) error = std::to_string(info ? info->channels : 0) + " channels; only mono is read";
    else if (info->rate <= 0 || info->rate > 384000) error = "a sample rate of " + std::to_string(info->rate);
    else if (total < 0 || total > kMaxSamples) error = "the stream's length is unreadable";
    else {
        clip.sampleRate = int(info->rate);
        clip.samples.reserve(size_t(total));
    }
    int section = 0;
    while (error.empty()) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        const vorbis_info* now = ov_info(&file, section);
        if (n < 0 || !now || now->channels != 1 || now->rate != clip.sampleRate) {
            error = "the stream is damaged after sample " + std::to_string(clip.samples.size());
            break;
        }
        if (clip.samples.size() + size_t(n) > size_t(kMaxSamples)) {
            error = "the samples are too long";
            break;
        }
        for (long i = 0; i < n; ++i) clip.samples.push_back(std::isfinite(pcm[0][i]) ? pcm[0][i] : 0.0f);
    }
    ov_clear(&file);
    if (!error.empty()) return std::nullopt;
    return clip;
}

}  // namespace pal::ogg
