/*
 * Moves the registered sources' positions on the main thread and renders them as stereo on the
 * device's thread. At frame end the sources advance first, then those still playing become a
 * snapshot, which is published when it would sound different from the last one. The device's side
 * takes up a new snapshot, gives each voice a cursor in the same order, and adds the voices into
 * one buffer. The two sides meet in `published_`, guarded by the mutex, and in the atomic output
 * rate.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace pal {
namespace {
// Room for this many voices without allocating on the callback thread.
constexpr size_t kReservedVoices = 64;
// A streamed clip is decoded this many samples at a time (about 93 ms).
constexpr long kStreamBlock = 4096;

float clampedVolume(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }  // NaN reads as 0
}  // namespace

// Position is left out because it moves every frame, and comparing it would publish every frame. A
// jump shows up as a new generation instead.
bool AudioMixer::Voice::sameSound(const Voice& o) const {
    return id == o.id && generation == o.generation && clip == o.clip && volume == o.volume && muted == o.muted &&
           loop == o.loop;
}

AudioMixer::AudioMixer() {
    cursors_.reserve(kReservedVoices);
    spare_.reserve(kReservedVoices);
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::current() { return Engine::current().ensureService<AudioMixer>(); }

void AudioMixer::add(AudioSource& source) {
    for (auto& h : sources_)
        if (h == &source) return;
    sources_.emplace_back(&source);
}

void AudioMixer::remove(AudioSource& source) {
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return h == &source; });
}

void AudioMixer::phase(Phase p) {
    if (p != Phase::FrameEnd) return;
    const TimeState& t = Engine::current().time();
    // Advancing comes before publishing, so a source that ends in this frame is already missing
    // from its snapshot.
    advance(t.unscaledDelta, t.frame);
    publish();
}

void AudioMixer::advance(double seconds, long frame) {
    // Empty handles go first, because the loops here and in publish() dereference without a test.
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    for (auto& h : sources_) {
        h->advance(seconds, frame);
        if (h->clip && h->clip->awaited)
            if (AudioClipRef arrived = AudioClips::arrived(*h->clip)) h->clipArrived(std::move(arrived));
    }
}

void AudioMixer::publish() {
    Snapshot next;
    for (auto& h : sources_) {
        const AudioSource& s = *h;
        if (!s.isPlaying() || !s.clip) continue;
        // Volume is clamped before the comparison, so a change from 2 to 3 counts as no change and
        // publishes nothing.
        next.push_back({s.id_, s.generation_, s.clip, s.position_, clampedVolume(s.volume), s.mute, s.loop});
    }
    const Snapshot empty;
    const Snapshot& last = mine_ ? *mine_ : empty;
    const bool unchanged = std::equal(next.begin(), next.end(), last.begin(), last.end(),
                                      [](const Voice& a, const Voice& b) { return a.sameSound(b); });
    // Only once the callback has let go of a snapshot may it go, and then here.
    std::erase_if(retired_, [](const auto& s) { return s.use_count() == 1; });
    // This return comes after the sweep of `retired_`, so old snapshots are freed even while the
    // sound stays the same.
    if (unchanged) return;
    auto fresh = std::make_shared<const Snapshot>(std::move(next));
    {
        std::lock_guard lock(mutex_);
        published_ = fresh;
    }
    // The replaced snapshot was still held by `mine_` while `published_` was overwritten, so
    // nothing was freed under the lock. From here `retired_` holds it until its use count falls to
    // 1.
    if (mine_) retired_.push_back(std::move(mine_));
    mine_ = std::move(fresh);
}

void AudioMixer::setOutputRate(int hz) {
    if (hz <= 0) {
        log::warning("audio output rate " + std::to_string(hz) + " ignored");
        return;
    }
    outputRate_.store(hz, std::memory_order_relaxed);
}

void AudioMixer::pickUp() {
    std::shared_ptr<const Snapshot> newest;
    {
        std::lock_guard lock(mutex_);
        // Equal pointers mean nothing new, which includes both being null before the first
        // publish.
        if (published_ == rendering_) return;
        newest = published_;
    }
    // The new list is built in the snapshot's order, because mix() pairs voice i with cursor i.
    spare_.clear();
    for (const Voice& v : *newest) {
        auto known = std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) {
            return c.id == v.id && c.generation == v.generation && c.clip == v.clip.get();
        });
        // A known cursor keeps its own sample position and reader. The snapshot's position is
        // ignored here, so a change of volume does not make the sound skip.
        if (known != cursors_.end()) {
            spare_.push_back(std::move(*known));
            continue;
        }
        Cursor fresh;
        fresh.id = v.id;
        fresh.generation = v.generation;
        fresh.clip = v.clip.get();
        // From seconds to clip samples: 1.5 s into a 44100 Hz clip starts at sample 66150.
        fresh.sample = v.position * v.clip->sampleRate;
        if (v.clip->stream) {
            fresh.reader = v.clip->stream->open();
            fresh.block.reserve(size_t(kStreamBlock));
            fresh.dry = !fresh.reader;
        }
        spare_.push_back(std::move(fresh));
    }
    std::swap(cursors_, spare_);
    // The main thread still holds `rendering_` (retired), so this frees nothing here.
    rendering_ = std::move(newest);
}

// Sample `i` of a streamed clip: from the block read last, else read on to
// it, or moved to it when it lies behind (a loop back to the start).
float AudioMixer::streamedSample(Cursor& c, int64_t i) {
    const int64_t end = c.blockStart + int64_t(c.block.size());
    if (i >= c.blockStart && i < end) return c.block[size_t(i - c.blockStart)];
    // Interpolation reads i and i + 1, so reading on to the next block can leave i just behind it.
    // With samples 0 to 4095 loaded, a position of 4095.0 fetches 4096, and the next frame at
    // 4095.5 needs 4095 again.
    if (i == c.blockStart - 1) return c.beforeBlock;
    if (!c.reader) return 0;
    // Gaps shorter than a block are read through, longer ones are sought. With a block ending
    // before 4096, samples up to 8191 are read on to and 8192 seeks. A seek that succeeds also
    // clears `dry`, which lets a loop play again after its stream ran out.
    if (i < c.blockStart || i >= end + kStreamBlock) {
        c.dry = !c.reader->seek(i);
        c.blockStart = i;
        c.block.clear();
        c.beforeBlock = 0;
    }
    while (!c.dry) {
        const int64_t next = c.blockStart + int64_t(c.block.size());
        // Kept before the read below overwrites the block.
        if (!c.block.empty()) c.beforeBlock = c.block.back();
        c.block.resize(size_t(kStreamBlock));
        const long got = c.reader->read(c.block.data(), kStreamBlock);
        // Cut to what was really read, so that blockStart plus the size stays the true end of the
        // block.
        c.block.resize(size_t(std::max(got, 0L)));
        c.blockStart = next;
        if (next == 0 && got > 0) c.first = c.block[0];
        if (got <= 0) c.dry = true;
        else if (i < next + got) return c.block[size_t(i - next)];
    }
    return 0;
}

void AudioMixer::render(const Voice& v, Cursor& c, float* out, int frames, int rate) const {
    const std::span<const float> s = v.clip->data();
    const size_t n = size_t(v.clip->count());
    auto sample = [&](size_t i) { return c.reader ? streamedSample(c, int64_t(i)) : s[i]; };
    // At a loop's last sample the wrap needs sample 0. Taking the remembered one spares the reader
    // a seek to the start and, when the same last sample is needed again, another seek back.
    auto first = [&] { return c.reader && c.first ? *c.first : sample(0); };
    if (c.ended || n == 0 || v.clip->sampleRate <= 0) {
        c.ended = true;
        return;
    }
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device moves by 0.5, so each
    // sample spans two frames.
    const double step = double(v.clip->sampleRate) / rate;
    const float gain = v.muted ? 0.0f : v.volume;
    double pos = c.sample;
    for (int f = 0; f < frames; ++f) {
        if (pos >= double(n)) {
            if (!v.loop) {
                c.ended = true;
                break;
            }
            // The remainder keeps the fraction, so with 100 samples a position of 100.5 goes on at
            // 0.5.
            pos = std::fmod(pos, double(n));
        }
        const size_t i = size_t(pos);
        const float frac = float(pos - double(i));
        // Interpolate towards the next sample; a loop's next sample after the end is its first.
        const float at = sample(i);
        // A clip that does not loop blends its last sample towards silence.
        const float after = i + 1 < n ? sample(i + 1) : (v.loop ? first() : 0.0f);
        const float value = (at + (after - at) * frac) * gain;
        out[2 * f] += value;
        out[2 * f + 1] += value;
        pos += step;
    }
    c.sample = pos;
}

void AudioMixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Cleared before the early return below, so the device gets silence until a first snapshot
    // exists, and because render() adds to what is there.
    std::fill(out, out + 2 * size_t(frames), 0.0f);
    pickUp();
    if (!rendering_) return;
    const int rate = outputRate();
    for (size_t i = 0; i < rendering_->size(); ++i) render((*rendering_)[i], cursors_[i], out, frames, rate);
    // A damaged clip's samples that are not numbers come out as silence, not as noise.
    for (int i = 0; i < 2 * frames; ++i) out[i] = out[i] == out[i] ? std::clamp(out[i], -1.0f, 1.0f) : 0.0f;
}

}  // namespace pal
