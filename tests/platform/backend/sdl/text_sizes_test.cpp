// Texts measured as they are set in the game's fonts: the block, and the ink of
// the glyphs inside it, which is what a layout check compares with the boxes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/i18n/translations.h"
#include "platform/backend/sdl/text_textures.h"

using namespace pal::sdl;

namespace {

struct Sizes : ::testing::Test {
    TextSizes sizes;

    TextSizes::Set set(const std::string& text, int wrap, TextAlign align = TextAlign::Center) {
        const auto s = sizes.get(text, true, 40, wrap, align);
        EXPECT_TRUE(s) << "'" << text << "' could not be set";
        return s.value_or(TextSizes::Set{});
    }
};

TEST_F(Sizes, TheInkOfALineSitsInsideItsBlockWhereTheAlignmentPutsIt) {
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(int(align));
        const TextSizes::Set s = set("cliff diving", 800, align);
        const glm::ivec4 ink = s.ink;
        ASSERT_GT(ink.z, 150);
        EXPECT_LT(ink.z, 400) << "the ink is the glyphs, not the box";
        EXPECT_GT(ink.w, 20);
        EXPECT_LE(ink.w, s.block.y);
        EXPECT_GE(ink.x, 0);
        EXPECT_GE(ink.y, 0);
        EXPECT_LE(ink.x + ink.z, s.block.x);
        EXPECT_LE(ink.y + ink.w, s.block.y);
        if (align == TextAlign::Left) {
            EXPECT_LE(ink.x, 6);
        } else if (align == TextAlign::Right) {
            EXPECT_GE(ink.x + ink.z, s.block.x - 6);
        } else {
            EXPECT_NEAR(float(ink.x) + float(ink.z) / 2, float(s.block.x) / 2, 3.0f);
        }
    }
}

TEST_F(Sizes, AWrappedTextInksEveryLineAndABlankOneNone) {
    const TextSizes::Set one = set("cliff diving", 800);
    const TextSizes::Set two = set("cliff diving", 150);  // too narrow for both words
    EXPECT_GE(two.block.y, 2 * one.block.y - 2);
    EXPECT_GT(two.ink.w, one.block.y) << "the ink runs over both lines";
    EXPECT_LE(two.ink.x + two.ink.z, two.block.x);

    const TextSizes::Set blank = set("   ", 800);
    EXPECT_EQ(blank.ink.z, 0);
    EXPECT_EQ(blank.ink.w, 0);
}

TEST_F(Sizes, JapaneseAndChineseComeFromTheirFacesAndWrapBetweenCharacters) {
    // Texts of the ja and zh_CN catalogues, whose characters the cut-down faces hold.
    for (const char* text : {"回転を長押し", "按住翻转", "OK 回転 100"}) {
        SCOPED_TRACE(text);
        const TextSizes::Set one = set(text, 2000);
        EXPECT_EQ(one.missingGlyphs, 0);
        EXPECT_GT(one.ink.z, 100) << "the characters are drawn";
        // Without a space in it, the text still wraps: into lines of one or a few characters.
        const TextSizes::Set narrow = set(text, 130);
        EXPECT_GE(narrow.block.y, 2 * one.block.y) << "it wraps between characters";
        EXPECT_LE(narrow.block.x, 130 + 45) << "no line is wider than the box and one character";
    }
}

// 水 is in both catalogues, and its Japanese and Chinese forms differ.
TEST(TextFaces, AnIdeographTakesTheFormsOfTheTextsLanguage) {
    pal::Engine engine;
    TextFonts fonts;
    const auto pixels = [&](const char* language) {
        engine.ensureService<pal::i18n::Translations>().use(language, std::nullopt);
        std::vector<Uint8> alpha;
        SDL_Surface* set = fonts.set("\xE6\xB0\xB4", false, 64, 200, TextAlign::Left);
        SDL_Surface* argb = set ? SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb && SDL_LockSurface(argb) == 0) {
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    alpha.push_back(Uint8(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24));
            SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(set);
        return alpha;
    };
    const auto japanese = pixels("ja");
    ASSERT_FALSE(japanese.empty());
    EXPECT_NE(japanese, pixels("zh_CN"));
    EXPECT_EQ(japanese, pixels("ja"));
}

TEST_F(Sizes, ACharacterNoFaceHasIsCountedAsAMissingGlyph) {
    // A Hangul syllable and a character of a script of India: in neither face.
    EXPECT_EQ(set("Dive \xED\x95\x9C \xE0\xA4\x85", 800).missingGlyphs, 2);
    EXPECT_EQ(set("Dive", 800).missingGlyphs, 0);
}

}  // namespace
