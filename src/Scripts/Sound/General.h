#pragma once
// The settings menu's three toggles (music, sound effects, vibration). Each
// toggle reads the stored setting, never its icon, to decide which way to flip,
// stores the new value, applies it through SoundManager.Instance and swaps its
// icon.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/draw/sprite.h"
#include "platform/ui/image.h"

class General : public pal::Component {
public:
    pal::SpriteRef musicOn, musicOff;
    pal::SpriteRef soundOn, soundOff;
    pal::SpriteRef VibrationOn, VibrationOff;
    pal::Handle<pal::Image> musicImage;
    pal::Handle<pal::Image> soundImage;
    pal::Handle<pal::Image> vibrationImage;

    void Start() override;

    // Bound to the toggle buttons.
    void Play_Music();
    void Play_Sound();
    void Enable_Vibration();

private:
    // Waits a frame (the music object is made at the menu's start), then shows
    // the stored settings and applies the music and sound ones.
    pal::Routine showStoredSettings();
};
