#pragma once
// Every sound of the game goes through the sound manager on the music object
// (made once per run from its template, kept across scene loads): the menu and
// gameplay tracks, the button click, the splash, the panel sound and the
// dive's own effects (the take-off, the coin tick, the star). The music
// and sound-effect settings mute its sources; a muted track keeps playing, so
// turning music back on is heard where the track is now.
#include "shared/StoreKeys.h"
#include "Scripts/StoredFlag.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class SoundManager : public pal::Component {
public:
    // Set in the music object's template. The music group: MenuMusic and
    // GameplayMusic; the effect group: ButtonSFX, SplashSound, PanelSound,
    // TakeOffSound, CoinTickSound and StarSound.
    pal::Handle<pal::AudioSource> ButtonSFX;
    pal::Handle<pal::AudioSource> MenuMusic;
    pal::Handle<pal::AudioSource> GameplayMusic;
    pal::Handle<pal::AudioSource> SplashSound;
    pal::Handle<pal::AudioSource> PanelSound;
    pal::Handle<pal::AudioSource> TakeOffSound;
    pal::Handle<pal::AudioSource> CoinTickSound;
    pal::Handle<pal::AudioSource> StarSound;

    // The closest two coin ticks may follow each other, in real seconds: a
    // count-up faster than this ticks at this pace, not once a frame.
    static constexpr double kTickGap = 1.0 / 14.0;

    // The sound manager created last; empty once it is destroyed.
    static pal::Handle<SoundManager> Instance;

    // The stored settings; all on in a first run.
    static inline StoredFlag isMusicOn{keys::IsMusicOn};
    static inline StoredFlag isSoundOn{keys::IsSoundOn};
    static inline StoredFlag isVibrationOn{keys::IsVibrationOn};

    // Takes over Instance and applies the stored music and sound settings.
    void Awake() override;
    void OnDestroy() override;

    // Mutes both tracks when `value` is false, unmutes them when true.
    void music(bool value);
    // Mutes every effect when `value` is false, unmutes them when true.
    void sound(bool value);

    void PlayButtonSFX();
    void PlayPanelSound();
    void PlaySplashsound();
    void PlayTakeOff();
    // Ticks for one counted coin, unless the last tick was under kTickGap ago.
    void PlayCoinTick();
    void PlayStar();
    // Switch tracks: the chosen one restarts from its beginning, even when it
    // already plays; the mute flags stay as they are.
    void PlayGameplayMusic();
    void PlayMenuMusic();
    // Vibrates the device when the vibration setting is on.
    void playVibration();

private:
    double lastTick_ = -1.0;  // real time of the last coin tick; none yet
};
