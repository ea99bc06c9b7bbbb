#pragma once
// The mixer: the engine's service that keeps the active audio sources, moves
// their playing positions by real time at the end of every frame (audio is not
// slowed by the time scale), and renders them for an audio device.
//
// Threads. Sources live on the main thread. At the end of each frame in which a
// voice started, stopped, jumped or changed clip, volume, mute or loop, the main
// thread publishes an immutable snapshot of the playing voices ({clip, position,
// volume, muted, loop} plus an id and a jump counter) under a mutex. mix(), called
// by the device's callback thread, picks the newest snapshot up under the same
// mutex (a pointer copy), then renders from cursors of its own: a voice it already
// knows keeps its cursor, a new or jumped voice starts at the snapshot's position.
// Nothing flows back; the main thread's positions are what the game sees. The
// callback never frees a snapshot or a clip: the main thread keeps retired
// snapshots until the callback has let go of them.
//
// Without an audio device nobody calls mix() and the mixer simply keeps time,
// which is all headless runs and tests need.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace pal {

class AudioSource;

class AudioMixer : public System {
public:
    AudioMixer();
    ~AudioMixer() override;

    // The mixer of the current engine, created on first use.
    static AudioMixer& current();

    // Sources register while they are active and enabled (AudioSource does it).
    void add(AudioSource& source);
    void remove(AudioSource& source);

    void phase(Phase p) override;

    // The device's sample rate; clips are resampled to it. Any thread.
    void setOutputRate(int hz);
    int outputRate() const { return outputRate_.load(std::memory_order_relaxed); }

    // Renders `frames` frames of interleaved stereo (left, right) into `out`,
    // overwriting it, clamped to [-1, 1]. Called from one thread at a time (the
    // device callback); safe against everything the main thread does meanwhile.
    void mix(float* interleavedStereo, int frames);

private:
    struct Voice {
        uint64_t id = 0;
        uint64_t generation = 0;
        AudioClipRef clip;
        double position = 0;  // seconds, when published
        float volume = 1;     // clamped to [0, 1]
        bool muted = false;
        bool loop = false;
        bool sameSound(const Voice& o) const;
    };
    using Snapshot = std::vector<Voice>;
    struct Cursor {
        uint64_t id = 0;
        uint64_t generation = 0;
        const AudioClip* clip = nullptr;
        double sample = 0;  // in the clip's samples
        bool ended = false;
        // A streamed clip's reader and the block it read last: samples
        // [blockStart, blockStart + block.size()), and the one before them.
        std::unique_ptr<ClipReader> reader{};
        std::vector<float> block{};
        int64_t blockStart = 0;
        float beforeBlock = 0;
        bool dry = false;  // the reader has nothing more until it is moved
        std::optional<float> first{};  // the stream's first sample, once read (a loop's wrap blends into it)
    };

    void advance(double seconds, long frame);
    void publish();
    void pickUp();
    void render(const Voice& v, Cursor& c, float* out, int frames, int rate) const;
    static float streamedSample(Cursor& c, int64_t i);

    // Main thread.
    std::vector<Handle<AudioSource>> sources_;
    std::shared_ptr<const Snapshot> mine_;  // what was published last
    std::vector<std::shared_ptr<const Snapshot>> retired_;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::shared_ptr<const Snapshot> published_;
    std::atomic<int> outputRate_{AudioClip::kSampleRate};

    // Callback thread.
    std::shared_ptr<const Snapshot> rendering_;
    std::vector<Cursor> cursors_;
    std::vector<Cursor> spare_;
};

}  // namespace pal
