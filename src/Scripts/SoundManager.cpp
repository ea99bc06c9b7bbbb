/*
 * Sends every request to one of eight audio sources through three helpers, which log a warning and
 * carry on when the handle is empty. Awake publishes the object as Instance, then mutes or unmutes
 * the music and effect groups from the stored flags. Starting a sound never looks at those flags:
 * a muted source is still played, silently.
 */
#include "Scripts/SoundManager.h"

#include <string>

#include "platform/app/haptics.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

pal::Handle<SoundManager> SoundManager::Instance;

namespace {
// A source left out of the template is a content mistake: say which, do the rest.
pal::AudioSource* source(const pal::Handle<pal::AudioSource>& s, const char* field) {
    if (!s) pal::log::warning(std::string("SoundManager has no ") + field + " audio source");
    return s.get();
}

void setMute(const pal::Handle<pal::AudioSource>& s, const char* field, bool mute) {
    if (pal::AudioSource* a = source(s, field)) a->mute = mute;
}

void play(const pal::Handle<pal::AudioSource>& s, const char* field) {
    if (pal::AudioSource* a = source(s, field)) a->Play();
}

void stop(const pal::Handle<pal::AudioSource>& s, const char* field) {
    if (pal::AudioSource* a = source(s, field)) a->Stop();
}
}  // namespace

void SoundManager::Awake() {
    Instance = this;
    // The flags read the store at this moment. Writing a flag later changes no source until music
    // or sound is called with the new value.
    music(isMusicOn);
    sound(isSoundOn);
}

void SoundManager::OnDestroy() {
    // A newer manager may have taken over already; leave its claim alone.
    if (Instance == this) Instance.reset();
}

void SoundManager::music(bool value) {
    setMute(MenuMusic, "MenuMusic", !value);
    setMute(GameplayMusic, "GameplayMusic", !value);
}

void SoundManager::sound(bool value) {
    setMute(ButtonSFX, "ButtonSFX", !value);
    setMute(SplashSound, "SplashSound", !value);
    setMute(PanelSound, "PanelSound", !value);
    setMute(TakeOffSound, "TakeOffSound", !value);
    setMute(CoinTickSound, "CoinTickSound", !value);
    setMute(StarSound, "StarSound", !value);
}

void SoundManager::PlayButtonSFX() { play(ButtonSFX, "ButtonSFX"); }
void SoundManager::PlayPanelSound() { play(PanelSound, "PanelSound"); }
void SoundManager::PlaySplashsound() { play(SplashSound, "SplashSound"); }
void SoundManager::PlayTakeOff() { play(TakeOffSound, "TakeOffSound"); }
void SoundManager::PlayStar() { play(StarSound, "StarSound"); }

void SoundManager::PlayCoinTick() {
    const double now = pal::Time::realtime();
    // A negative lastTick_ lets the first tick through. The gap is about 0.071 s, so of ticks
    // asked for at 0.00, 0.05 and 0.10 the first and third play. A refused tick leaves lastTick_
    // alone, so a steady stream of calls cannot silence the sound.
    if (lastTick_ >= 0 && now - lastTick_ < kTickGap) return;
    lastTick_ = now;
    play(CoinTickSound, "CoinTickSound");
}

void SoundManager::PlayGameplayMusic() {
    // Both tracks are stopped first, so the two never overlap.
    stop(GameplayMusic, "GameplayMusic");
    stop(MenuMusic, "MenuMusic");
    play(GameplayMusic, "GameplayMusic");
}

void SoundManager::PlayMenuMusic() {
    stop(MenuMusic, "MenuMusic");
    stop(GameplayMusic, "GameplayMusic");
    play(MenuMusic, "MenuMusic");
}

void SoundManager::playVibration() {
    if (isVibrationOn) pal::Haptics::vibrate();
}
