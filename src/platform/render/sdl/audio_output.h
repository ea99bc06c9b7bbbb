#pragma once
// The sound card: SDL's audio thread asks the engine's mixer for 44100 Hz
// stereo float frames. Without a device the game plays on silently.
#include <SDL.h>

namespace pal {
class AudioMixer;
}

namespace pal::sdl {

class AudioOutput {
public:
    static constexpr int kRate = 44100;

    AudioOutput() = default;
    ~AudioOutput() { close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts playing `mixer`; false (with a warning) when there is no device.
    bool open(AudioMixer& mixer);
    // Stops the device; when it returns the audio thread no longer touches the mixer.
    void close();

private:
    static void callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    AudioMixer* mixer_ = nullptr;
    bool subsystemStarted_ = false;
};

}  // namespace pal::sdl
