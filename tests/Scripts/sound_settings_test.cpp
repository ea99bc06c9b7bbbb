// The sound manager and the settings toggles: what is heard, what is stored,
// what each icon shows, and which manager SoundManager::Instance names.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/SoundManager.h"
#include "Scripts/Sound/General.h"
#include "platform/app/haptics.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

using namespace pal;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// A constant, non-zero signal of the given length. At 100 samples a second, 20 samples last 0.2 s
// and 1000 last 10 s, so tests can tell when a sound has run out.
AudioClipRef clip(const char* name, int samples) {
    return std::make_shared<const AudioClip>(AudioClip{name, 100, std::vector<float>(size_t(samples), 0.25f)});
}

// Only the name is filled in, because the tests recognise an icon by its name.
SpriteRef sprite(const char* name) {
    Sprite s;
    s.name = name;
    return std::make_shared<const Sprite>(std::move(s));
}

// Playing and not muted: what a player would hear.
bool heard(const Handle<AudioSource>& s) { return s && s->isPlaying() && !s->mute; }

// Loading the Menu scene creates a sound manager from the Music template and a settings object
// with General and its three images. Tests then press the toggles through general and read the
// result from the store, the icons and the manager's sources.
struct SoundSettings : ::testing::Test {
    KeyValueStore store{""};  // in memory only, and the current store
    Engine engine;
    // Set by the scene builder, so it is null before the first load and names a new component
    // after each later one.
    General* general = nullptr;
    // On and off icons alternate in the order music, sound, vibration; the scene builder relies on
    // these positions.
    const SpriteRef icons[6] = {sprite("musicOn"), sprite("musicOff"), sprite("soundOn"),
                                sprite("soundOff"), sprite("vibrationOn"), sprite("vibrationOff")};

    void SetUp() override {
        // The vibration count is static and would otherwise include requests from earlier tests.
        Haptics::resetCount();
        // The music object's template: the manager with its five sources, the
        // menu track starting on creation.
        engine.registerTemplate("Music", []() -> Object& {
            // The builder runs for each instantiation, so every manager gets five sources of its
            // own; the test with two managers depends on that.
            Object& root = Object::create("Music");
            auto& m = root.addComponent<SoundManager>();
            // The clip and flags are set after the component is added, so playOnAwake can only
            // take effect if the source starts later than addComponent.
            auto add = [&root](const char* name, int samples, bool loop, bool playOnAwake) {
                auto& s = Object::create(name, &root).addComponent<AudioSource>();
                s.clip = clip(name, samples);
                s.loop = loop;
                s.playOnAwake = playOnAwake;
                return Handle<AudioSource>(s);
            };
            m.ButtonSFX = add("ButtonSFX", 20, false, false);
            // The only source that starts by itself. Both music tracks loop, while the three
            // effects play once.
            m.MenuMusic = add("MenuMusic", 1000, true, true);
            m.GameplayMusic = add("GameplayMusic", 1000, true, false);
            m.SplashSound = add("SplashSound", 60, false, false);
            m.PanelSound = add("PanelSound", 40, false, false);
            return root;
        });
        engine.registerScene("Menu", 0, [this] {
            // The manager is created before the settings object, so it already exists when General
            // runs its first frame.
            engine.instantiate(engine.resource("Music"));
            Object& settings = Object::create("Settings");
            general = &settings.addComponent<General>();
            general->musicOn = icons[0], general->musicOff = icons[1];
            general->soundOn = icons[2], general->soundOff = icons[3];
            general->VibrationOn = icons[4], general->VibrationOff = icons[5];
            general->musicImage = Object::create("music", &settings).addComponent<Image>();
            general->soundImage = Object::create("sound", &settings).addComponent<Image>();
            general->vibrationImage = Object::create("vibration", &settings).addComponent<Image>();
        });
    }

    // Loads the menu and runs past General's first frame.
    SoundManager& load() {
        // Loading again rebuilds the scene, so a test can change the store and call this to see
        // the settings read afresh.
        engine.loadSceneNow("Menu");
        engine.runFrames(2, kDt);
        return *SoundManager::Instance;
    }
    // Looks up the current manager on every call, so it stays right after a reload. It must not be
    // called once the last manager is destroyed.
    SoundManager& sm() { return *SoundManager::Instance; }
    std::string shown(const Handle<Image>& image) const { return image->sprite ? image->sprite->name : "(none)"; }
    std::string icons3() const {
        return shown(general->musicImage) + " " + shown(general->soundImage) + " " + shown(general->vibrationImage);
    }
    // True only when all three effects are muted. False means that at least one is not, which is
    // weaker than all being audible.
    bool effectsMuted() { return sm().ButtonSFX->mute && sm().SplashSound->mute && sm().PanelSound->mute; }
    bool musicMuted() { return sm().MenuMusic->mute && sm().GameplayMusic->mute; }
};
}  // namespace

TEST_F(SoundSettings, FirstRunIsAllOnAndStoresNothing) {
    load();
    EXPECT_TRUE(heard(sm().MenuMusic));
    // musicMuted is already false when one track is unmuted, so GameplayMusic is checked
    // separately; the line above covers MenuMusic.
    EXPECT_FALSE(musicMuted() || sm().GameplayMusic->mute);
    EXPECT_FALSE(sm().ButtonSFX->mute || sm().SplashSound->mute || sm().PanelSound->mute);
    EXPECT_EQ(icons3(), "musicOn soundOn vibrationOn");
    // The defaults are applied without being written, so a missing key keeps meaning on.
    for (const char* key : {keys::IsMusicOn, keys::IsSoundOn, keys::IsVibrationOn}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(SoundSettings, OnlyAStoredOneReadsAsOn) {
    // 2 and -1 are here because a plain non-zero test would read them as on. The store is written
    // before load, since the manager and the icons pick up their state as the scene starts.
    for (int stored : {1, 0, 2, -1}) {
        SCOPED_TRACE(stored);
        for (const char* key : {keys::IsMusicOn, keys::IsSoundOn, keys::IsVibrationOn}) Prefs::SetInt(key, stored);
        load();
        const bool on = stored == 1;
        EXPECT_EQ(bool(SoundManager::isMusicOn), on);
        EXPECT_EQ(musicMuted(), !on);
        EXPECT_EQ(effectsMuted(), !on);
        EXPECT_EQ(sm().MenuMusic->isPlaying(), true);  // muted, not stopped
        EXPECT_EQ(icons3(), on ? "musicOn soundOn vibrationOn" : "musicOff soundOff vibrationOff");
    }
}

// Music off mutes the tracks and leaves them running, so music on again continues at the point the
// track has reached meanwhile.
TEST_F(SoundSettings, MusicOffIsSilentAndOnAgainResumesWhereTheTrackIs) {
    load();
    engine.runFrames(30, kDt);
    general->Play_Music();
    // The fallback -9 is never stored, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(Prefs::GetInt(keys::IsMusicOn, -9), 0);
    EXPECT_EQ(shown(general->musicImage), "musicOff");
    EXPECT_TRUE(musicMuted());
    EXPECT_FALSE(sm().ButtonSFX->isPlaying());  // no click at all
    EXPECT_TRUE(sm().MenuMusic->isPlaying());

    engine.runFrames(30, kDt);
    const float now = sm().MenuMusic->time();
    // Two runs of 30 frames make about 1 s. A track that had stopped at the toggle would stand
    // near 0.5 s.
    EXPECT_GT(now, 0.9f);
    general->Play_Music();
    EXPECT_EQ(Prefs::GetInt(keys::IsMusicOn, -9), 1);
    EXPECT_EQ(shown(general->musicImage), "musicOn");
    EXPECT_TRUE(heard(sm().MenuMusic));
    // No frame has run since now was read, so any difference would mean that the toggle restarted
    // or moved the track.
    EXPECT_FLOAT_EQ(sm().MenuMusic->time(), now);
    EXPECT_TRUE(heard(sm().ButtonSFX));
    engine.frame(kDt);
    EXPECT_GT(sm().MenuMusic->time(), now);
}

TEST_F(SoundSettings, MusicOnClicksOnlyWhenEffectsAreOn) {
    Prefs::SetInt(keys::IsMusicOn, 0);
    Prefs::SetInt(keys::IsSoundOn, 0);
    load();
    general->Play_Music();
    EXPECT_TRUE(heard(sm().MenuMusic));
    // The check is on what is heard: a click that plays while muted would also pass.
    EXPECT_FALSE(heard(sm().ButtonSFX));
}

TEST_F(SoundSettings, SoundOffSilencesEveryEffectAndOnAgainClicks) {
    load();
    general->Play_Sound();
    EXPECT_EQ(Prefs::GetInt(keys::IsSoundOn, -9), 0);
    EXPECT_EQ(shown(general->soundImage), "soundOff");
    EXPECT_TRUE(effectsMuted());
    EXPECT_FALSE(heard(sm().ButtonSFX));
    // Playing an effect while sound is off must not lift its mute flag.
    sm().PlaySplashsound();
    sm().PlayPanelSound();
    EXPECT_FALSE(heard(sm().SplashSound) || heard(sm().PanelSound));
    EXPECT_TRUE(heard(sm().MenuMusic));  // music is a setting of its own

    // 60 frames are 1 s and the click lasts 0.2 s, so a click heard after the next toggle has to
    // be a new one.
    engine.runFrames(60, kDt);  // the muted click has run out
    general->Play_Sound();
    EXPECT_EQ(Prefs::GetInt(keys::IsSoundOn, -9), 1);
    EXPECT_EQ(shown(general->soundImage), "soundOn");
    EXPECT_FALSE(effectsMuted());
    EXPECT_TRUE(heard(sm().ButtonSFX));
}

// Each toggle reads its stored value, flips it and then sets the icon. Had they gone by the icons,
// which all show on, the three would have been turned off.
TEST_F(SoundSettings, TogglesFlipWhatIsStoredNotWhatTheIconShows) {
    load();
    ASSERT_EQ(icons3(), "musicOn soundOn vibrationOn");
    // Changed behind the icons' backs; 2 reads as off, so each toggle turns its setting on.
    Prefs::SetInt(keys::IsMusicOn, 0);
    Prefs::SetInt(keys::IsSoundOn, 2);
    Prefs::SetInt(keys::IsVibrationOn, 2);
    general->Play_Music();
    general->Play_Sound();
    general->Enable_Vibration();
    for (const char* key : {keys::IsMusicOn, keys::IsSoundOn, keys::IsVibrationOn})
        EXPECT_EQ(Prefs::GetInt(key, -9), 1) << key;
    EXPECT_EQ(icons3(), "musicOn soundOn vibrationOn");
}

TEST_F(SoundSettings, TrackSwitchRestartsTheTrackAndKeepsTheMuteFlags) {
    load();
    sm().PlayGameplayMusic();
    EXPECT_FALSE(sm().MenuMusic->isPlaying());
    engine.runFrames(30, kDt);
    // Stops the test if the track has not moved, since the restart to 0 checked below would then
    // prove nothing. 30 frames give about 0.5 s.
    ASSERT_GT(sm().GameplayMusic->time(), 0.4f);
    sm().PlayGameplayMusic();
    EXPECT_TRUE(heard(sm().GameplayMusic));
    EXPECT_EQ(sm().GameplayMusic->time(), 0.0f);

    general->Play_Music();  // off
    // Switching tracks while music is off starts the menu track from the beginning but leaves it
    // muted.
    sm().PlayMenuMusic();
    EXPECT_FALSE(sm().GameplayMusic->isPlaying());
    EXPECT_TRUE(sm().MenuMusic->isPlaying());
    EXPECT_TRUE(sm().MenuMusic->mute);
    EXPECT_EQ(sm().MenuMusic->time(), 0.0f);
}

TEST_F(SoundSettings, VibrationToggleChangesOnlyItsFlagAndIcon) {
    load();
    // The missing key counts as on, so the first toggle stores 0 and the second stores 1.
    for (int expected : {0, 1}) {
        general->Enable_Vibration();
        EXPECT_EQ(Prefs::GetInt(keys::IsVibrationOn, -9), expected);
        EXPECT_EQ(icons3(), expected ? "musicOn soundOn vibrationOn" : "musicOn soundOn vibrationOff");
        EXPECT_FALSE(musicMuted() || effectsMuted());
        EXPECT_FALSE(Prefs::HasKey(keys::IsMusicOn) || Prefs::HasKey(keys::IsSoundOn));
        EXPECT_TRUE(heard(sm().ButtonSFX));
    }
    // Toggling the setting does not itself vibrate.
    EXPECT_EQ(Haptics::vibrationCount(), 0);
    // The setting gates the manager's vibration, which nothing in the game calls yet.
    sm().playVibration();
    // Vibration was on for the call above, which counts as 1. This turns it off, so the next
    // request is dropped and the count stays at 1.
    general->Enable_Vibration();
    sm().playVibration();
    EXPECT_EQ(Haptics::vibrationCount(), 1);
    // A device's motor (the browser's) takes the requests while it is installed.
    int buzzed = 0;
    general->Enable_Vibration();
    Haptics::setMotor([&] { ++buzzed; });
    sm().playVibration();
    // An empty function removes the motor. It has to go before the test ends, because the motor is
    // static and its lambda refers to the local buzzed.
    Haptics::setMotor({});
    sm().playVibration();
    EXPECT_EQ(buzzed, 1);
    // The count includes requests that went to the motor: 1 before it was installed, 2 with it and
    // 3 after its removal.
    EXPECT_EQ(Haptics::vibrationCount(), 3);
}

TEST_F(SoundSettings, InstanceFollowsTheNewestManagerAndEmptiesWhenItIsDestroyed) {
    SoundManager& first = load();
    EXPECT_EQ(SoundManager::Instance.get(), &first);

    // Stored after the first manager has read its settings, so only the second one starts muted;
    // the first is not updated from the store.
    Prefs::SetInt(keys::IsMusicOn, 0);
    SoundManager& second = *engine.instantiate(engine.resource("Music")).getComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), &second);
    EXPECT_TRUE(second.MenuMusic->mute);  // the stored settings, on its own sources
    EXPECT_FALSE(first.MenuMusic->mute);

    // A manager that goes away may clear Instance only if Instance names that manager. Destroying
    // the older one must leave the newer one in place.
    engine.destroy(&first.object());
    EXPECT_EQ(SoundManager::Instance.get(), &second);
    engine.destroy(&second.object());
    EXPECT_FALSE(SoundManager::Instance);

    // With no manager the toggles still store and show, and say why nothing is heard.
    log::Capture cap;
    // The settings object is separate from the music object, so general is still alive here. The
    // sound key was never stored and reads as on, so this toggle stores 0.
    general->Play_Sound();
    EXPECT_EQ(Prefs::GetInt(keys::IsSoundOn, -9), 0);
    EXPECT_EQ(shown(general->soundImage), "soundOff");
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "no sound manager"));
}

TEST_F(SoundSettings, AManagerMissingSourcesWarnsAndPlaysTheRest) {
    load();
    // Destroying the object empties the manager's handle to its source, which is how a missing
    // source looks to the manager.
    engine.destroy(&sm().ButtonSFX->object());
    log::Capture cap;
    sm().PlayButtonSFX();
    // The missing button source must not end the work early: the other effects still have to be
    // muted.
    sm().sound(false);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "SoundManager has no ButtonSFX audio source"));
    EXPECT_TRUE(sm().SplashSound->mute);
}
