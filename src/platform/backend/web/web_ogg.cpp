// Ogg Vorbis files in the browser build, without libvorbisfile: the page
// decodes the cooked clips itself (sound.js, decodeAudioData), so the program
// carries no decoder and stream() reports that it cannot.
#include "platform/audio/ogg_file.h"

namespace pal::ogg {

std::optional<AudioClip> stream(const std::string&, std::string, std::string& error) {
    error = "Ogg Vorbis is decoded by the page in this build";
    return std::nullopt;
}

}  // namespace pal::ogg
