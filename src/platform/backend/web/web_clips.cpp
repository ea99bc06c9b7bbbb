#include "platform/backend/web/web_clips.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"

// The page starts fetching the cooked file's compressed copy and answers
// whether the clip will come; it comes as `id`, the clip's place in g_arriving.
EM_JS(int, pal_web_fetch_clip, (int id, const char* file), {
    return Module.palomerra.audio.fetchClip(id, UTF8ToString(file)) ? 1 : 0;
});

namespace {
struct Arriving {
    std::string name;
    std::vector<float> samples;
};
std::vector<Arriving> g_arriving;

// Clips longer than two minutes are not the game's: refused rather than kept in memory.
constexpr int kMaxFrames = 120 * pal::AudioClip::kSampleRate;

Arriving* arriving(int id) { return id >= 0 && size_t(id) < g_arriving.size() ? &g_arriving[size_t(id)] : nullptr; }
}  // namespace

// The page decoded clip `id`: room for its `frames` mono samples, which the
// page writes there before it calls pal_web_clip_arrived. Null for a clip too
// long or not asked for.
extern "C" EMSCRIPTEN_KEEPALIVE float* pal_web_clip_samples(int id, int frames) {
    Arriving* clip = arriving(id);
    if (!clip || frames <= 0 || frames > kMaxFrames) return nullptr;
    clip->samples.assign(size_t(frames), 0.0f);
    return clip->samples.data();
}

// The samples of clip `id` are in place, at `rate` samples per second.
extern "C" EMSCRIPTEN_KEEPALIVE void pal_web_clip_arrived(int id, int rate) {
    Arriving* clip = arriving(id);
    if (!clip || clip->samples.empty() || rate <= 0) return;
    pal::AudioClip made;
    made.name = clip->name;
    made.sampleRate = rate;
    made.samples = std::exchange(clip->samples, {});
    pal::AudioClips::add(std::move(made));
}

// The page could not fetch or decode clip `id`; `why` (allocated by the page) is ours to free.
extern "C" EMSCRIPTEN_KEEPALIVE void pal_web_clip_failed(int id, char* why) {
    const std::string reason = why ? why : "no reason given";
    std::free(why);
    if (Arriving* clip = arriving(id)) pal::AudioClips::fetchFailed(clip->name, reason);
}

namespace pal::web {

void fetchClipsFromPage() {
    AudioClips::setFetcher([](const std::string& name, const std::string& cookedFile) {
        const int id = int(g_arriving.size());
        if (!pal_web_fetch_clip(id, cookedFile.c_str())) return false;
        g_arriving.push_back({name, {}});
        return true;
    });
}

}  // namespace pal::web
