#pragma once
// Clips as WAV files: mono, 16-bit PCM, so a clip read back is within half a
// step (1/65536) of what was written. Reading also takes 32-bit float mono
// (format 3). Anything else is refused with the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pal::wav {

// The file's bytes for `clip` (its name is not stored).
std::vector<unsigned char> encode(const AudioClip& clip);

// The clip in `bytes`, named `name`; nothing, with `error` set, when the bytes
// are not a WAV file of a kind we read.
std::optional<AudioClip> decode(const std::string& name, const void* bytes, size_t size, std::string& error);

}  // namespace pal::wav
