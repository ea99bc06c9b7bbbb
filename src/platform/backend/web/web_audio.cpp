#include "platform/backend/web/web_audio.h"

#include <emscripten.h>

#include <vector>

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"

EM_JS(int, pal_web_audio_rate, (), { return Module.palomerra.audio.rate(); });

namespace {
pal::AudioMixer* g_mixer = nullptr;
std::vector<float> g_buffer;
}  // namespace

// Called by the page for each block it plays: `frames` stereo frames,
// interleaved, in a buffer that stays ours until the next call; returns its address.
extern "C" EMSCRIPTEN_KEEPALIVE float* pal_web_mix(int frames) {
    if (frames <= 0 || frames > 16384) return nullptr;
    g_buffer.assign(size_t(frames) * 2, 0.0f);
    if (g_mixer) g_mixer->mix(g_buffer.data(), frames);
    return g_buffer.data();
}

namespace pal::web {

namespace {
// Lives in the engine: the page stops pulling samples before the mixer goes.
struct SoundLink {
    ~SoundLink() { g_mixer = nullptr; }
};
}  // namespace

void startWebAudio(Engine& engine) {
    auto& mixer = engine.ensureService<AudioMixer>();
    mixer.setOutputRate(pal_web_audio_rate());
    engine.addService(std::make_unique<SoundLink>());
    g_mixer = &mixer;
}

}  // namespace pal::web
