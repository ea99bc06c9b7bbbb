#pragma once
// A sound: mono float PCM at a sample rate (44100 for everything the game makes
// itself). Clips are shared and immutable once made; sources and the mixer hold
// them by AudioClipRef, so a clip outlives every voice that still plays it, even
// on the audio thread.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pal {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;  // mono, nominally in [-1, 1]

    std::span<const float> data() const { return samples; }
    // Seconds; 0 for a clip without samples or without a usable rate.
    double length() const { return sampleRate > 0 ? double(data().size()) / sampleRate : 0.0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Every clip of the game, by name. Main thread only.
class AudioClips {
public:
    // Adds (or replaces) a clip and returns the shared reference.
    static AudioClipRef add(AudioClip clip);
    // Shares a clip that is already made (precomputed ones are not copied).
    static AudioClipRef add(AudioClipRef clip);
    // The clip called `name`, or null (logged once per name) when there is none.
    static AudioClipRef find(const std::string& name);
    static void clear();
};

}  // namespace pal
