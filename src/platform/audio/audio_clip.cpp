#include "platform/audio/audio_clip.h"

#include <map>
#include <set>

#include "platform/core/log.h"

namespace pal {
namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::map<std::string, AudioClipRef>& library() {
    static std::map<std::string, AudioClipRef> lib;
    return lib;
}
AudioClips::Fetcher& fetcher() {
    static AudioClips::Fetcher f;
    return f;
}
// How to make each clip that is on its way, should it not come.
std::map<std::string, AudioClips::Maker>& makers() {
    static std::map<std::string, AudioClips::Maker> m;
    return m;
}
}  // namespace

AudioClipRef AudioClips::add(AudioClip clip) { return add(std::make_shared<const AudioClip>(std::move(clip))); }

AudioClipRef AudioClips::add(AudioClipRef clip) {
    if (!clip) {
        log::warning("AudioClips::add of an empty clip reference ignored");
        return nullptr;
    }
    // A new name gets a null entry here, which is why the next line tests entry before looking
    // into it.
    AudioClipRef& entry = library()[clip->name];
    if (clip->awaited && entry && !entry->awaited) return entry;
    entry = clip;
    return clip;
}

AudioClipRef AudioClips::find(const std::string& name) {
    auto it = library().find(name);
    if (it != library().end()) return it->second;
    static std::set<std::string> reported;
    // insert reports true just the first time. clear() does not empty this set, so a name already
    // reported stays quiet afterwards.
    if (reported.insert(name).second) log::warning("no audio clip named '" + name + "'");
    return nullptr;
}

AudioClipRef AudioClips::arrived(const AudioClip& standIn) {
    auto it = library().find(standIn.name);
    return it != library().end() && !it->second->awaited ? it->second : nullptr;
}

void AudioClips::clear() { library().clear(); }

void AudioClips::setFetcher(Fetcher f) { fetcher() = std::move(f); }

std::optional<AudioClip> AudioClips::fetchLater(const std::string& name, const std::string& cookedFile, Maker instead) {
    if (!fetcher() || !fetcher()(name, cookedFile)) return std::nullopt;
    makers()[name] = std::move(instead);
    AudioClip standIn;
    standIn.name = name;
    standIn.awaited = true;
    return standIn;
}

void AudioClips::fetchFailed(const std::string& name, const std::string& why) {
    const auto it = makers().find(name);
    // An empty maker is allowed and must be tested for, as calling an empty std::function throws.
    // A maker may also return nothing, which leaves the clip silent.
    std::optional<AudioClip> made = it != makers().end() && it->second ? it->second() : std::nullopt;
    if (it != makers().end()) makers().erase(it);
    log::warning("the sound " + name + " could not be fetched (" + why + "); " +
                 (made ? "it is made afresh" : "it stays silent"));
    if (made) add(std::move(*made));
}

}  // namespace pal
