#pragma once
// Clips as Ogg Vorbis files (libvorbisfile): mono only. A file cut short (its
// last page is missing or incomplete) or not Ogg Vorbis at all is refused
// with the reason rather than played in part. The browser build decodes these
// files in the page instead (decodeAudioData).
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace pal::ogg {

// A clip that keeps `bytes` and decodes them as it plays (AudioClip::stream),
// block by block; nothing, with `error` set, when they are not a whole mono
// Ogg Vorbis stream. A page damaged inside is found only as it plays, and
// plays as silence to the end (or to the loop's start).
std::optional<AudioClip> stream(const std::string& name, std::string bytes, std::string& error);

}  // namespace pal::ogg
