/*
 * Switches the engine's language between catalogue files written to a temporary folder and checks
 * the texts, plurals and numbers that come out. A text on screen is tied to a message or to a
 * function that makes it, and a change of language makes it again. When a catalogue cannot be
 * used, the change reports failure and the language becomes English.
 */
#include "platform/i18n/translations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/i18n/mo_bytes.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/ui/text.h"

using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture for each test, so each one gets its own engine and a language set
// in one test does not carry over to the next.
class Translations : public ::testing::Test {
protected:
    pal::Engine engine;
    // The process id keeps test processes that run at the same time from writing to, or removing,
    // each other's folder.
    fs::path folder = fs::path(::testing::TempDir()) / ("palomerra-i18n-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(folder);
        write("xx", moBytes({{"", "Plural-Forms: nplurals=1; plural=0;\n"},
                             {"PLAY", "SPIELEN"},
                             {"Level {n}", "Stufe {n}"},
                             {"{n} coin\0{n} coins"s, "{n} Taler"}}));
    }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a setLanguage call can read it. Binary mode keeps the bytes as moBytes made them.
    void write(const std::string& language, const std::string& bytes) {
        std::ofstream(pal::i18n::catalogueFile(folder, language), std::ios::binary) << bytes;
    }
};

TEST_F(Translations, AFreshEngineShowsTheTextsAsWritten) {
    EXPECT_EQ(pal::i18n::currentLanguage(), "en");
    EXPECT_EQ(pal::tr("PLAY"), "PLAY");
    EXPECT_EQ(pal::trn("{n} coin", "{n} coins", 1), "{n} coin");
    EXPECT_EQ(pal::trn("{n} coin", "{n} coins", 0), "{n} coins");
    EXPECT_EQ(pal::fill("Level {n} of {all}, {odd}", {{"n", "3"}, {"all", "9"}}), "Level 3 of 9, {odd}");
}

TEST_F(Translations, AChangeOfLanguageMakesEveryTextThatFollowsItAgain) {
    pal::Object& root = pal::Object::create("Root");
    pal::Text& play = root.addComponent<pal::Text>();
    pal::i18n::showMessage(play, "PLAY");
    pal::Text& level = pal::Object::create("Level", &root).addComponent<pal::Text>();
    int n = 4;
    // The function runs again at a change of language and reads n through the reference, so n must
    // outlive those changes: 4 gives "Stufe 4", and after n = 5 the next change gives "Level 5".
    pal::i18n::show(level, [&n] { return pal::fill(pal::tr("Level {n}"), {{"n", std::to_string(n)}}); });
    pal::Text& written = pal::Object::create("Written", &root).addComponent<pal::Text>();
    pal::i18n::showMessage(written, "PLAY");
    // The text no longer matches what showMessage put there, so neither change of language below
    // may replace it.
    written.text = "1,234";  // a count written over it since

    ASSERT_TRUE(pal::i18n::setLanguage("xx", folder));
    EXPECT_EQ(pal::i18n::currentLanguage(), "xx");
    EXPECT_EQ(play.text, "SPIELEN");
    EXPECT_EQ(level.text, "Stufe 4");
    EXPECT_EQ(written.text, "1,234");
    // The catalogue's rule has a single form, so 7 picks the same text as 1 would.
    EXPECT_EQ(pal::trn("{n} coin", "{n} coins", 7), "{n} Taler");

    n = 5;
    ASSERT_TRUE(pal::i18n::setLanguage("en", folder));
    EXPECT_EQ(play.text, "PLAY");
    EXPECT_EQ(level.text, "Level 5");
    EXPECT_EQ(written.text, "1,234");
}

TEST_F(Translations, AMissingCutOrDamagedCatalogueIsAWarningAndTheTextsStayEnglish) {
    const std::string good = moBytes({{"PLAY", "SPIELEN"}});
    // Dropping 3 bytes takes the closing NUL and the last two letters of SPIELEN, so the table
    // points past the end of the file.
    write("cut", good.substr(0, good.size() - 3));
    write("junk", "this is no catalogue");
    // A folder under the catalogue's file name: the path exists but holds no file to read.
    fs::create_directories(pal::i18n::catalogueFile(folder, "folder"));
    for (const char* language : {"absent", "cut", "junk", "folder"}) {
        // Each round starts from a working xx, so finding "en" and "PLAY" afterwards proves a
        // return to English and not just an unchanged state.
        ASSERT_TRUE(pal::i18n::setLanguage("xx", folder));
        pal::log::Capture log;
        EXPECT_FALSE(pal::i18n::setLanguage(language, folder)) << language;
        EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "the texts show in English")) << language;
        EXPECT_EQ(pal::i18n::currentLanguage(), "en") << language;
        EXPECT_EQ(pal::tr("PLAY"), "PLAY") << language;
    }
}

TEST_F(Translations, NumbersAreGroupedAsTheLanguageWritesThem) {
    const std::pair<const char*, const char*> table[] = {
        {"en", "12,345,678"}, {"ja", "12,345,678"}, {"de", "12.345.678"}, {"pt_BR", "12.345.678"},
        {"fr", "12\u00A0345\u00A0678"}, {"ru", "12\u00A0345\u00A0678"},
    };
    for (const auto& [language, expected] : table) {
        // A catalogue without entries, so the separator can only follow from the language's name.
        write(language, moBytes({}));
        pal::i18n::setLanguage(language, folder);
        EXPECT_EQ(pal::i18n::number(12345678), expected) << language;
        EXPECT_EQ(pal::i18n::number(999), "999");
        // The sign is not counted as a digit: -1000 splits after "-1", while the three digits of
        // 999 need no separator.
        EXPECT_EQ(pal::i18n::number(-1000), "-1" + std::string(pal::i18n::groupSeparator(language)) + "000");
    }
}

}  // namespace
