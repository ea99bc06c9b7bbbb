/*
 * Keeps the clips in one map by name. Adding under a taken name replaces the entry, and clear()
 * empties the map, but references handed out earlier keep their clips alive.
 */
#include "platform/audio/audio_clip.h"

#include <map>
#include <set>

#include "platform/core/log.h"

namespace pal {
namespace {
std::map<std::string, AudioClipRef>& library() {
    static std::map<std::string, AudioClipRef> lib;
    return lib;
}
}  // namespace

AudioClipRef AudioClips::add(AudioClip clip) { return add(std::make_shared<const AudioClip>(std::move(clip))); }

AudioClipRef AudioClips::add(AudioClipRef clip) {
    if (!clip) {
        log::warning("AudioClips::add of an empty clip reference ignored");
        return nullptr;
    }
    library()[clip->name] = clip;
    return clip;
}

AudioClipRef AudioClips::find(const std::string& name) {
    auto it = library().find(name);
    if (it != library().end()) return it->second;
    // clear() leaves this set alone, so a name already reported stays quiet afterwards.
    static std::set<std::string> reported;
    if (reported.insert(name).second) log::warning("no audio clip named '" + name + "'");
    return nullptr;
}

void AudioClips::clear() { library().clear(); }

}  // namespace pal
