#pragma once
// A component that plays one clip. Its playing state and position live here, on
// the main thread; the AudioMixer advances the position by real time at the end
// of every frame and hands a snapshot to the audio device.
//
//   Play()      starts the clip from its beginning (also when it already plays)
//   Stop()      stops and rewinds to the beginning
//   Pause()     holds the position; UnPause() goes on from there
//   mute        silences the source while its position keeps moving, so
//               unmuting is heard at the current point, not from the start
//   loop        wraps at the end; without it the source stops and rewinds there
//   playOnAwake starts playing when the object is created (Awake)
//
// A source plays only while it is active and enabled: hiding or disabling it
// stops it, as the mixer no longer advances it. Playing an inactive source or a
// source without a clip is refused with a warning. A source whose clip is an
// awaited stand-in (AudioClip::awaited) plays silence, its position running on
// without an end, until the mixer hands it the clip that arrived.
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace pal {

class AudioMixer;

class AudioSource : public Component {
public:
    AudioSource();

    AudioClipRef clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;  // 0..1; values outside are clamped when mixed
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // True while playing, muted or not; false when stopped, paused or at the end.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // The playing position in seconds, from 0 up to the clip's length.
    float time() const { return float(position_); }
    // Moves the playing position; out of range (or not a number) is clamped to
    // the clip, with a warning.
    void setTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    // Moves the position by `seconds` of real time; called by the mixer once a frame.
    void advance(double seconds, long frame);
    // Takes the clip that arrived for the awaited one, at the position reached:
    // a loop wraps into it, a one-shot that would be over by now has ended.
    void clipArrived(AudioClipRef arrived);
    // The playing position is past the end of the clip: wraps a loop, or stops and rewinds.
    void reachedEnd(double length);
    // The audio device resynchronises its own cursor whenever this changes.
    void jumped();
    void start();

    uint64_t id_;
    uint64_t generation_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    // The frame in which the position was last set by hand: that frame's time
    // passed before the change, so the mixer does not count it.
    long heldFrame_ = -1;
};

}  // namespace pal
