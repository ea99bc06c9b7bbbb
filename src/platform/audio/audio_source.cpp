/*
 * Keeps one source's playing state and applies the game's calls to it. The mixer then moves the
 * position once a frame, and a position that reaches the clip's length goes through reachedEnd(),
 * which wraps or stops. Changes that the device must follow from a new position raise
 * `generation_`.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pal {
namespace {
// Ids tell the audio device's voices apart; main thread only, never reused.
uint64_t g_nextId = 1;

long currentFrame() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time().frame : 0;
}

std::string describe(const AudioSource& s) {
    return "audio source on '" + s.object().name() + "'";
}
}  // namespace

AudioSource::AudioSource() : id_(g_nextId++) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() { AudioMixer::current().add(*this); }

void AudioSource::OnDisable() {
    Stop();
    // Looks the mixer up without creating it, so a source disabled when there is no engine or
    // mixer has nothing to leave.
    if (Engine* e = Engine::currentOrNull())
        if (AudioMixer* m = e->findService<AudioMixer>()) m->remove(*this);
}

void AudioSource::Play() {
    if (!clip) {
        log::warning("Play on an " + describe(*this) + " without a clip ignored");
        return;
    }
    if (!isActiveAndEnabled()) {
        log::warning("Play on an inactive " + describe(*this) + " ignored");
        return;
    }
    playing_ = true;
    paused_ = false;
    position_ = 0;
    jumped();
}

void AudioSource::Stop() {
    // A source that is stopped and already at the start has nothing to change. One that was
    // stopped and then moved by setTime() still rewinds.
    if (!playing_ && position_ == 0) return;
    playing_ = false;
    paused_ = false;
    position_ = 0;
    jumped();
}

void AudioSource::Pause() {
    if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
    if (!isPaused()) return;
    paused_ = false;
    jumped();
}

void AudioSource::setTime(float seconds) {
    const double length = clip ? clip->length() : 0.0;
    const bool unbounded = clip && clip->awaited;  // its length is not known yet
    double t = seconds;
    if (!std::isfinite(t) || t < 0 || (t > length && !unbounded)) {
        // In a 10 s clip, 12 becomes 10, while -1, infinity and NaN become 0.
        t = std::isfinite(t) && t > 0 ? length : 0.0;
        log::warning("time " + std::to_string(seconds) + " outside the clip of the " + describe(*this) +
                     ", set to " + std::to_string(t));
    }
    position_ = t;
    jumped();
}

void AudioSource::jumped() {
    ++generation_;
    heldFrame_ = currentFrame();
}

void AudioSource::advance(double seconds, long frame) {
    // After Play() in frame 7, the end of frame 7 adds nothing and frame 8 adds the first delta.
    if (!isPlaying() || frame == heldFrame_) return;
    position_ += seconds;
    if (clip && clip->awaited) return;
    const double length = clip ? clip->length() : 0.0;
    if (position_ >= length) reachedEnd(length);
}

void AudioSource::clipArrived(AudioClipRef arrived) {
    clip = std::move(arrived);
    const double length = clip->length();
    // Tests `playing_` rather than isPlaying(), so a paused source past the new clip's end is
    // settled too.
    if (playing_ && position_ >= length) reachedEnd(length);
}

void AudioSource::reachedEnd(double length) {
    if (loop && length > 0) {
        // For example, 10.25 s in a 10 s loop becomes 0.25 s. The generation stays as it is, since
        // the device's cursor wraps by itself and a new one would restart it mid-sound.
        position_ = std::fmod(position_, length);
    } else {
        // At its end a clip stops and rewinds, as Stop() does.
        playing_ = false;
        paused_ = false;
        position_ = 0;
        ++generation_;
    }
}

}  // namespace pal
