#include "platform/audio/ogg_file.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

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

constexpr ov_callbacks kMemoryCallbacks{readMemory, seekMemory, nullptr, tellMemory};

// An open stream over bytes that outlive it.
class Decoder {
public:
    Decoder(const unsigned char* bytes, size_t size) : memory_{bytes, size} {}
    ~Decoder() {
        if (open_) ov_clear(&file_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Opens the stream and checks what it is; the rate and length, or the reason it cannot be played.
    bool open(std::string& error) {
        const unsigned char* p = memory_.bytes;
        if (memory_.size < 4 || std::memcmp(p, "OggS", 4) != 0) {
            error = "not an Ogg file";
            return false;
        }
        if (!endsWithTheLastPage(p, memory_.size)) {
            error = "the file is cut short";
            return false;
        }
        if (ov_open_callbacks(&memory_, &file_, nullptr, 0, kMemoryCallbacks) != 0) {
            error = "the stream is damaged or not Vorbis audio";
            return false;
        }
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        total_ = ov_pcm_total(&file_, -1);
        if (!info || info->channels != 1) error = std::to_string(info ? info->channels : 0) + " channels; only mono is read";
        else if (info->rate <= 0 || info->rate > 384000) error = "a sample rate of " + std::to_string(info->rate);
        else if (total_ < 0 || total_ > kMaxSamples) error = "the stream's length is unreadable";
        else rate_ = int(info->rate);
        return error.empty();
    }
    int rate() const { return rate_; }
    ogg_int64_t total() const { return total_; }

    bool seek(ogg_int64_t sample) { return ov_pcm_seek(&file_, sample) == 0; }
    // Up to `most` samples; 0 at the end, -1 where the stream is damaged (a
    // hole, a page of another shape). Samples that are not numbers read as silence.
    long read(float* out, long most) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file_, &pcm, int(std::min<long>(most, 4096)), &section);
        if (n == 0) return 0;
        const vorbis_info* now = ov_info(&file_, section);
        if (n < 0 || !now || now->channels != 1 || now->rate != rate_) return -1;
        for (long i = 0; i < n; ++i) out[i] = std::isfinite(pcm[0][i]) ? pcm[0][i] : 0.0f;
        return n;
    }

private:
    Memory memory_;
    OggVorbis_File file_{};
    bool open_ = false;
    int rate_ = 0;
    ogg_int64_t total_ = 0;
};

// The encoded bytes of a streamed clip, shared by its voices' readers.
class OggStream : public ClipStream {
public:
    explicit OggStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::unique_ptr<ClipReader> open() const override;

private:
    std::string bytes_;
};

class OggReader : public ClipReader {
public:
    explicit OggReader(const std::string& bytes) : decoder_(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) {}
    bool start() {
        std::string error;
        return decoder_.open(error);
    }
    bool seek(std::int64_t sample) override {
        damaged_ = !decoder_.seek(sample);
        return !damaged_;
    }
    long read(float* out, long most) override {
        if (damaged_) return 0;
        const long n = decoder_.read(out, most);
        damaged_ = n < 0;
        return std::max(n, 0L);
    }

private:
    Decoder decoder_;
    bool damaged_ = false;
};

std::unique_ptr<ClipReader> OggStream::open() const {
    auto reader = std::make_unique<OggReader>(bytes_);
    if (!reader->start()) return nullptr;
    return reader;
}

}  // namespace

std::optional<AudioClip> stream(const std::string& name, std::string bytes, std::string& error) {
    Decoder check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (!check.open(error)) return std::nullopt;
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = check.rate();
    clip.streamed = check.total();
    clip.stream = std::make_shared<const OggStream>(std::move(bytes));
    return clip;
}

}  // namespace pal::ogg
