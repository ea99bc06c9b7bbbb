#pragma once
// Clips to Ogg Vorbis files (libvorbisenc), for the cooked music: the same
// bytes for the same samples on every run (a fixed stream serial number).
#include <vector>

#include "platform/audio/audio_clip.h"

namespace cook {

// Variable bit rate at `quality` (-0.1 to 1; 0.5 is oggenc's --quality 5).
// Empty (logged) when the encoder refuses the clip's rate.
std::vector<unsigned char> encodeVorbis(const pal::AudioClip& clip, float quality);

}  // namespace cook
