#pragma once
// Samples that a clip decodes as it plays instead of holding them: the music's
// Ogg Vorbis loops keep only their encoded bytes (in memory, read whole, so a
// file cut short on disk changes nothing) and the mixer's device thread reads
// them block by block through a reader of each voice's own.
#include <cstdint>
#include <memory>

namespace pal {

class ClipReader {
public:
    virtual ~ClipReader() = default;
    // Goes to mono sample `sample`; false when the stream cannot.
    virtual bool seek(std::int64_t sample) = 0;
    // Up to `most` samples from where it is into `out`; 0 at the end, or where
    // the stream is damaged past reading.
    virtual long read(float* out, long most) = 0;
};

class ClipStream {
public:
    virtual ~ClipStream() = default;
    // A reader at the first sample, or null when none can be made.
    virtual std::unique_ptr<ClipReader> open() const = 0;
};

}  // namespace pal
