/*
 * Gets every game clip ready to play, from its cooked file where possible and from the synthesiser
 * otherwise. registerGameClips calls loadGameClips once, which tries for each name the file, then
 * a later fetch by the back-end, then synthesis on the spot. cookedCompressed decides both the
 * file's extension and its decoder, so the two cannot disagree.
 */
#include "shared/sounds/game_clips.h"

#include "shared/sounds/effects.h"
#include "shared/sounds/music.h"
#include "shared/sounds/synth.h"
#include "platform/app/asset_files.h"
#include "platform/app/files.h"
#include "platform/audio/ogg_file.h"
#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace game::sounds {

// The music and the effects that last half a second or more; the clicks and
// ticks, a few thousand samples each, stay as PCM.
bool cookedCompressed(const std::string& name) {
    for (const char* longer : {kMenuMusic, kGameplayMusic, kSplash, kPanelSound, kStar, kTakeOff})
        if (name == longer) return true;
    return false;
}

// "Splash" gives cooked/sounds/Splash.ogg, "CoinTick" gives cooked/sounds/CoinTick.wav.
std::string cookedClipFile(const std::string& name) {
    return "cooked/sounds/" + name + (cookedCompressed(name) ? ".ogg" : ".wav");
}

std::optional<pal::AudioClip> decodeCookedClip(const std::string& name, std::string bytes, std::string& error) {
    return cookedCompressed(name) ? pal::ogg::stream(name, std::move(bytes), error)
                                  : pal::wav::decode(name, bytes.data(), bytes.size(), error);
}

std::optional<pal::AudioClip> synthesiseGameClip(const std::string& name) {
    std::vector<float> (*make)() = nullptr;
    if (name == kButtonClick) make = makeButtonClick;
    if (name == kSplash) make = makeSplash;
    if (name == kPanelSound) make = makePanelSound;
    if (name == kMenuMusic) make = makeMenuMusic;
    if (name == kGameplayMusic) make = makeGameplayMusic;
    if (name == kTakeOff) make = makeTakeOff;
    if (name == kCoinTick) make = makeCoinTick;
    if (name == kStar) make = makeStarChime;
    // The callers that walk kClipNames use the result without a check, so a name added there needs
    // its maker above too.
    if (!make) return std::nullopt;
    return pal::AudioClip{name, kRate, make()};
}

std::vector<pal::AudioClip> synthesiseGameClips() {
    std::vector<pal::AudioClip> clips;
    for (const char* name : kClipNames) clips.push_back(*synthesiseGameClip(name));
    return clips;
}

LoadedClips loadGameClips() {
    LoadedClips out;
    for (const char* name : kClipNames) {
        const std::string path = pal::app::assetFile(cookedClipFile(name));
        // Read whole into memory: a mapping of a file that an update or a
        // network share cuts short meanwhile would kill the game when the
        // mixer reached the missing pages.
        std::string error, bytes;
        std::optional<pal::AudioClip> clip;
        if (pal::files::readAll(path, bytes, &error)) clip = decodeCookedClip(name, std::move(bytes), error);
        if (!clip) {
            const std::string own = name;
            // The function handed over may run after this loop has moved on, so it captures its
            // own copy of the name.
            clip = pal::AudioClips::fetchLater(own, cookedClipFile(own), [own] { return synthesiseGameClip(own); });
            if (clip) out.awaited.push_back(own);
        }
        if (!clip) {
            // Reached only when both the file and the later fetch gave nothing; the error is the
            // one from reading or decoding the file.
            pal::log::warning("the sound " + path + " cannot be used (" + error + "); it is made afresh");
            clip = synthesiseGameClip(name);
            out.synthesised.push_back(name);
        }
        out.clips.push_back(std::move(*clip));
    }
    return out;
}

void registerGameClips() {
    // The static is filled on the first call only, so later calls skip the loading and add the
    // same shared clips again. The lists of awaited and synthesised names are dropped here.
    static const std::vector<pal::AudioClipRef> made = [] {
        std::vector<pal::AudioClipRef> refs;
        for (pal::AudioClip& c : loadGameClips().clips) refs.push_back(std::make_shared<const pal::AudioClip>(std::move(c)));
        return refs;
    }();
    for (const auto& clip : made) pal::AudioClips::add(clip);
}

}  // namespace game::sounds
