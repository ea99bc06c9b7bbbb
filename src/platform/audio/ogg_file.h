#pragma once
// Clips as Ogg Vorbis files, decoded whole (libvorbisfile): mono only. A file
// cut short (its last page is missing or incomplete), damaged inside, or not
// Ogg Vorbis at all is refused with the reason rather than played in part.
// The browser build decodes these files in the page instead (decodeAudioData).
#include <cstddef>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace pal::ogg {

// The clip in `bytes`, named `name`; nothing, with `error` set, when the bytes
// are not a whole mono Ogg Vorbis stream.
std::optional<AudioClip> decode(const std::string& name, const void* bytes, size_t size, std::string& error);

}  // namespace pal::ogg
