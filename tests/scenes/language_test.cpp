// The player's language from the player's side: the settings' language
// button on the menu, a change while a level's panels are up, and what a
// run starts in.
#include <gtest/gtest.h>

#include "shared/StoreKeys.h"
#include "front_end_fixture.h"
#include "shared/languages.h"
#include "platform/i18n/translations.h"
#include "platform/store/prefs.h"
#include "support/game_harness.h"

namespace {

constexpr const char* kLanguageCaption = "Canvas/SettingsIcons/Language/Caption";

class PlayerLanguage : public FrontEnd {};

TEST_F(PlayerLanguage, TheSettingsButtonGoesRoundTheLanguagesAndEveryShownTextFollowsAtOnce) {
    // With "C" as the only system language and no option, English is the fallback, so the caption
    // reads "Auto: English". The "Auto:" part tells following the system apart from having picked
    // English, which the next tap does.
    game::startLanguage("", {"C"});
    startScene("Main Manu");
    run(3);
    tap("Canvas/LowerBar/Settings");
    run(1.5);
    EXPECT_EQ(text(kLanguageCaption), "Auto: English");
    EXPECT_EQ(text("Canvas/Title/Tagline"), "cliff diving");

    tap("Canvas/SettingsIcons/Language");  // English, chosen
    frames(2);
    EXPECT_EQ(pal::Prefs::GetString(keys::Language), "en");
    EXPECT_EQ(text(kLanguageCaption), "English");
    tap("Canvas/SettingsIcons/Language");
    frames(2);
    EXPECT_EQ(pal::Prefs::GetString(keys::Language), "es");
    EXPECT_EQ(text(kLanguageCaption), "Español");
    EXPECT_EQ(text("Canvas/Title/Tagline"), "saltos de acantilado");
    EXPECT_EQ(text("Canvas/ShareButton/Caption"), "ENVIAR");

    // Round the rest, back to following the system.
    for (const char* expected : {"Português", "Français", "Deutsch", "Italiano", "Русский", "Türkçe", "日本語", "简体中文"}) {
        // English and Spanish took the first two taps, these eight take the rest, and the eleventh
        // tap below passes the end of the ring. The order is part of the check: a language added
        // or moved in the ring needs the same change here.
        tap("Canvas/SettingsIcons/Language");
        frames(2);
        EXPECT_EQ(text(kLanguageCaption), expected);
    }
    EXPECT_EQ(text("Canvas/Title/Tagline"), "悬崖跳水");
    tap("Canvas/SettingsIcons/Language");
    frames(2);
    EXPECT_EQ(pal::Prefs::GetString(keys::Language), "");
    EXPECT_EQ(text(kLanguageCaption), "Auto: English");
    EXPECT_EQ(text("Canvas/Title/Tagline"), "cliff diving");
}

TEST_F(PlayerLanguage, AChangeWhileALevelShowsItsTargetsRemakesThemWithTheLevelsOwnValues) {
    installLevelTable();
    pal::Prefs::SetInt(keys::Tutorial, 1);
    startScene("Gameplay2");
    run(1.5);
    const std::string dive = "Canvas/TargetPanel/Frame/Lines/DiveLine";
    EXPECT_EQ(text(dive), "Dive: Legs");
    EXPECT_EQ(text("Canvas/TargetPanel/Frame/PlayButton/Caption"), "PLAY");
    const std::string coins = text("Canvas/HUD/CoinBadge/CoinText");

    // No frames are run between the choice and the reads below, so the open panel's texts have to
    // be remade within this call.
    game::chooseLanguage("de");
    EXPECT_EQ(text(dive), "Sprung: Füße");
    EXPECT_EQ(text("Canvas/TargetPanel/Frame/Lines/RotationLine"), "Drehung: Vorwärts");
    EXPECT_EQ(text("Canvas/TargetPanel/Frame/PlayButton/Caption"), "SPIELEN");
    EXPECT_EQ(text("Canvas/HUD/CoinBadge/CoinText"), coins);
    // What the rules judge stays the level's own word.
    EXPECT_EQ(pal::Prefs::GetString(keys::DiveType), "Legs");

    game::chooseLanguage("ru");
    EXPECT_EQ(text(dive), "Вход: Ногами");
}

TEST_F(PlayerLanguage, ARunStartsInTheOptionElseTheStoredChoiceElseTheSystemsElseEnglish) {
    struct Case {
        const char* option;
        const char* stored;
        std::vector<std::string> system;
        const char* shown;
    };
    // The region and encoding are ignored ("de_AT.UTF-8" gives "de"), and the system list is
    // searched in order: "nl_NL" has no match, so "ja_JP" decides. The last row shows that an
    // unknown option does not fall through to the stored "it" but gives English.
    const Case table[] = {
        {"", "", {"de_AT.UTF-8"}, "de"}, {"", "", {"nl_NL", "ja_JP"}, "ja"}, {"", "", {"sv_SE"}, "en"},
        {"", "it", {"de_DE"}, "it"},     {"fr", "it", {"de_DE"}, "fr"},      {"xx", "it", {}, "en"},
    };
    for (const Case& c : table) {
        // Stored before startLanguage, which reads it, and written for every row so that no row
        // sees the choice of the one before.
        pal::Prefs::SetString(keys::Language, c.stored);
        game::startLanguage(c.option, c.system);
        EXPECT_EQ(pal::i18n::currentLanguage(), c.shown) << c.option << "/" << c.stored;
    }
}

}  // namespace
