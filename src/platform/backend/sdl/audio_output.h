#pragma once
// The sound card: SDL's audio thread asks the engine's mixer for 44100 Hz
// stereo float frames. Without a device the game plays on silently.
//
// Opening a device can take a tenth of a second or more (a sound server that
// is not there, then the next driver), so the desktop opens it on a thread of
// its own while the first frames are drawn; the mixer's voices simply start
// being heard once it is open.
#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>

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

    // Starts opening a device for `mixer` on a thread of its own; report()
    // logs a warning when there is none.
    void openInBackground(AudioMixer& mixer);
    // Once the background opening is done, logs its warning (main thread, once a frame).
    void report();
    // Stops the device (after an opening in progress); when it returns the
    // audio thread no longer touches the mixer.
    void close();

private:
    static void callback(void* self, Uint8* stream, int length);
    // The opening itself; the reason it failed, or empty.
    std::string openDevice();

    SDL_AudioDeviceID device_ = 0;
    AudioMixer* mixer_ = nullptr;
    bool subsystemStarted_ = false;
    std::thread opener_;
    std::atomic<bool> opened_{false};  // the opener's work is done; failure_ is set
    std::string failure_;
};

}  // namespace pal::sdl
