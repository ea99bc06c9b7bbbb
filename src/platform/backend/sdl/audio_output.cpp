#include "platform/backend/sdl/audio_output.h"

#include <dlfcn.h>

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"

namespace pal::sdl {
namespace {
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its own lines to stderr while SDL looks for a sound
// card ("cannot find card '0'", "Unknown PCM default"). Without a card the
// game says "no sound" once; those lines only look like errors to a player.
// The library is loaded here, once, so that SDL later gets this same copy.
void quietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
        if (!alsa) return true;  // SDL will not find it either
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
            reinterpret_cast<SetHandler>(set)(&ignoreAlsaMessage);
        return true;
    }();
    (void)done;
}
}  // namespace

void AudioOutput::openInBackground(AudioMixer& mixer) {
    close();
    mixer_ = &mixer;
    mixer.setOutputRate(kRate);
    opener_ = std::thread([this] {
        failure_ = openDevice();
        // SDL frees its per-thread data (the error text) only for threads it
        // made itself.
        SDL_TLSCleanup();
        opened_ = true;
    });
}

void AudioOutput::report() {
    if (opener_.joinable()) {
        if (!opened_) return;
        opener_.join();
    }
    if (!failure_.empty()) log::warning(failure_);
    failure_.clear();
}

std::string AudioOutput::openDevice() {
    // The opener's own calls only: SDL keeps its error text per thread.
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no sound: ") + SDL_GetError();
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for a button click to feel direct
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants, so the mixer
    // always renders exactly this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::string failure = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return failure;
    }
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void AudioOutput::close() {
    if (opener_.joinable()) opener_.join();
    report();
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
    mixer_ = nullptr;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

void AudioOutput::callback(void* self, Uint8* stream, int length) {
    auto* out = static_cast<AudioOutput*>(self);
    const int frames = length / int(2 * sizeof(float));
    out->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace pal::sdl
