#pragma once
// A sound: mono float PCM at a sample rate (44100 for everything the game makes
// itself). Clips are shared and immutable once made; sources and the mixer hold
// them by AudioClipRef, so a clip outlives every voice that still plays it, even
// on the audio thread.
//
// Some back-ends deliver clips after start (the browser fetches and decodes
// compressed copies of the cooked files). Such a clip is registered at once as
// an awaited stand-in without samples; a source holding it plays silence while
// its position runs on, and the mixer hands it the real clip as soon as that
// is added, at the point where it would be by then.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/clip_stream.h"

namespace pal {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;  // mono, nominally in [-1, 1]
    // A stand-in for a clip that is still on its way: no samples, no length.
    bool awaited = false;
    // Set for a clip decoded as it plays (clip_stream.h): no samples held,
    // `streamed` of them to read from it.
    std::shared_ptr<const ClipStream> stream{};
    std::int64_t streamed = 0;

    std::span<const float> data() const { return samples; }
    // Mono samples, held or streamed.
    std::int64_t count() const { return stream ? streamed : std::int64_t(samples.size()); }
    // Seconds; 0 for a clip without samples or without a usable rate.
    double length() const { return sampleRate > 0 ? double(count()) / sampleRate : 0.0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Every clip of the game, by name. Main thread only.
class AudioClips {
public:
    // Adds (or replaces) a clip and returns the shared reference. An awaited
    // stand-in never replaces a clip that has arrived: that clip is returned.
    static AudioClipRef add(AudioClip clip);
    // Shares a clip that is already made (precomputed ones are not copied).
    static AudioClipRef add(AudioClipRef clip);
    // The clip called `name`, or null (logged once per name) when there is none.
    static AudioClipRef find(const std::string& name);
    // The clip that has arrived for an awaited stand-in, or null while it is still awaited.
    static AudioClipRef arrived(const AudioClip& standIn);
    static void clear();

    // A back-end that delivers clips after start: given a clip's name and its
    // cooked file (inside the assets folder), it starts fetching and returns
    // true when the clip will arrive through add(), or fetchFailed().
    using Fetcher = std::function<bool(const std::string& name, const std::string& cookedFile)>;
    static void setFetcher(Fetcher fetcher);
    // Makes a clip where it cannot be had otherwise (the game synthesises its own).
    using Maker = std::function<std::optional<AudioClip>()>;
    // An awaited stand-in for the clip when the back-end fetches it; nothing
    // when there is no such back-end or it cannot. `instead` makes the clip
    // should the fetch fail.
    static std::optional<AudioClip> fetchLater(const std::string& name, const std::string& cookedFile,
                                               Maker instead = nullptr);
    // The back-end could not deliver `name` (`why`): logged, and the clip is
    // made as fetchLater was told; without a maker it stays silent.
    static void fetchFailed(const std::string& name, const std::string& why);
};

}  // namespace pal
