/*
 * Synthesises five clips and registers them by name. The samples are made on the first
 * registration and kept as shared pointers, which later calls add again without any synthesis.
 */
#include "game/sounds/game_clips.h"

#include "game/sounds/effects.h"
#include "game/sounds/music.h"
#include "game/sounds/synth.h"

namespace game::sounds {

std::vector<pal::AudioClip> synthesiseGameClips() {
    std::vector<pal::AudioClip> clips;
    clips.push_back({kButtonClick, kRate, makeButtonClick()});
    clips.push_back({kSplash, kRate, makeSplash()});
    clips.push_back({kPanelSound, kRate, makePanelSound()});
    clips.push_back({kMenuMusic, kRate, makeMenuMusic()});
    clips.push_back({kGameplayMusic, kRate, makeGameplayMusic()});
    return clips;
}

void registerGameClips() {
    static const std::vector<pal::AudioClipRef> made = [] {
        std::vector<pal::AudioClipRef> refs;
        // The returned vector lives until the loop ends, so each clip's samples can be moved out
        // instead of copied.
        for (pal::AudioClip& c : synthesiseGameClips()) refs.push_back(std::make_shared<const pal::AudioClip>(std::move(c)));
        return refs;
    }();
    for (const auto& clip : made) pal::AudioClips::add(clip);
}

}  // namespace game::sounds
