/*
 * Registers builders for the ad object and the music object under the keys that the menu scene
 * looks up. A builder creates the root, adds its manager component and returns the root; for the
 * music it also hangs one child per sound below it and gives the manager a handle to each.
 */
#include "scenes/persistent/persistent_templates.h"

#include "Scripts/SoundManager.h"
#include "ads/AdManager.h"
#include "Scripts/PersistentObjects.h"
#include "shared/sounds/game_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace persistent {

namespace {

pal::Object& buildAdObject() {
    pal::Object& root = pal::Object::create("Ads");
    root.addComponent<AdManager>();
    return root;
}

// The menu track starts with the object, so the run opens with music; a level
// switches to the gameplay track, and no scene switches back.
pal::Object& buildMusicObject() {
    pal::Object& root = pal::Object::create("Music");
    SoundManager& manager = root.addComponent<SoundManager>();
    // Each sound gets a child with its own AudioSource, so its clip, looping and start are set
    // independently of the others.
    auto source = [&root](const char* name, const char* clip, bool loop, bool playOnAwake) {
        pal::AudioSource& s = pal::Object::create(name, &root).addComponent<pal::AudioSource>();
        s.clip = pal::AudioClips::find(clip);
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        return pal::Handle<pal::AudioSource>(s);
    };
    manager.ButtonSFX = source("ButtonSFX", game::sounds::kButtonClick, false, false);
    // Both music tracks loop, but only this one plays on awake; the effects do neither.
    manager.MenuMusic = source("MenuMusic", game::sounds::kMenuMusic, true, true);
    manager.GameplayMusic = source("GameplayMusic", game::sounds::kGameplayMusic, true, false);
    manager.SplashSound = source("SplashSound", game::sounds::kSplash, false, false);
    manager.PanelSound = source("PanelSound", game::sounds::kPanelSound, false, false);
    manager.TakeOffSound = source("TakeOffSound", game::sounds::kTakeOff, false, false);
    manager.CoinTickSound = source("CoinTickSound", game::sounds::kCoinTick, false, false);
    manager.StarSound = source("StarSound", game::sounds::kStar, false, false);
    return root;
}

}  // namespace

void registerPersistentTemplates(pal::Engine& engine) {
    // Comes first because buildMusicObject finds its clips by name and needs them registered by
    // then.
    game::sounds::registerGameClips();
    engine.registerTemplate(game::kAdsTemplate, buildAdObject);
    engine.registerTemplate(game::kMusicTemplate, buildMusicObject);
}

}  // namespace persistent
