#include "Scripts/Sound/General.h"

#include "Scripts/SoundManager.h"
#include "platform/core/log.h"

namespace {
void show(const pal::Handle<pal::Image>& image, const pal::SpriteRef& sprite) {
    if (image) image->sprite = sprite;
}

// The run's sound manager, or null with a warning: the settings still change
// and show, there is just nothing to hear yet.
SoundManager* manager() {
    SoundManager* m = SoundManager::Instance.get();
    if (!m) pal::log::warning("settings changed with no sound manager in the run");
    return m;
}
}  // namespace

void General::Start() { StartCoroutine(showStoredSettings()); }

pal::Routine General::showStoredSettings() {
    co_await pal::NextFrame{};
    SoundManager* m = manager();
    const bool music = SoundManager::isMusicOn;
    show(musicImage, music ? musicOn : musicOff);
    if (m) m->music(music);
    const bool sound = SoundManager::isSoundOn;
    show(soundImage, sound ? soundOn : soundOff);
    if (m) m->sound(sound);
    show(vibrationImage, SoundManager::isVibrationOn ? VibrationOn : VibrationOff);
}

void General::Play_Music() {
    SoundManager* m = manager();
    if (SoundManager::isMusicOn) {
        // Silent on purpose: no click right after the player asked for quiet.
        SoundManager::isMusicOn = false;
        if (m) m->music(false);
        show(musicImage, musicOff);
    } else {
        SoundManager::isMusicOn = true;
        if (m) m->music(true);
        show(musicImage, musicOn);
        if (m) m->PlayButtonSFX();
    }
}

void General::Play_Sound() {
    SoundManager* m = manager();
    const bool on = !SoundManager::isSoundOn;
    SoundManager::isSoundOn = on;
    if (m) m->sound(on);
    show(soundImage, on ? soundOn : soundOff);
    // Heard only when effects were just turned on: the click's source is muted otherwise.
    if (m) m->PlayButtonSFX();
}

void General::Enable_Vibration() {
    SoundManager* m = manager();
    const bool on = !SoundManager::isVibrationOn;
    SoundManager::isVibrationOn = on;
    show(vibrationImage, on ? VibrationOn : VibrationOff);
    if (m) m->PlayButtonSFX();
}
