// The pictures the build cooks from the vector sprites: one for every sprite
// the game registers, at 1x and 2x, looking like a fresh rasterisation of the
// sprite's current drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "asset_cooker.h"
#include "game/game.h"
#include "platform/app/asset_files.h"
#include "platform/app/files.h"
#include "platform/core/engine.h"
#include "platform/draw/cooked_sprites.h"
#include "scenes/dive_level_fixture.h"

namespace {

std::vector<pal::SpriteRef> librarySvgSprites() {
    std::vector<pal::SpriteRef> out;
    for (const pal::SpriteRef& s : pal::SpriteLibrary::all())
        if (!s->svg.empty()) out.push_back(s);
    return out;
}

// What the build cooks: the sprites the game registers and the cooker's own list.
std::vector<pal::SpriteRef> gameVectorSprites() {
    pal::Engine engine;
    game::registerGame(engine);
    cook::registerGameSprites();
    return librarySvgSprites();
}

std::optional<pal::png::Image> cookedPicture(const std::string& name, int scale) {
    const auto file = pal::cooked::spriteFile(name, scale);
    std::string bytes;
    if (!file || !pal::files::readAll(pal::app::assetFile(*file), bytes)) return std::nullopt;
    return pal::png::decode(bytes.data(), bytes.size());
}

// The largest difference of a channel between two pictures of one size;
// colour only counts where the pixel is not fully transparent.
int largestDifference(const pal::png::Image& a, const pal::png::Image& b) {
    int worst = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        worst = std::max(worst, std::abs(a.rgba[i + 3] - b.rgba[i + 3]));
        if (a.rgba[i + 3] == 0 && b.rgba[i + 3] == 0) continue;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    }
    return worst;
}

}  // namespace

TEST(CookedSprites, EverySpriteOfTheGameHasPicturesThatMatchItsDrawing) {
    const auto sprites = gameVectorSprites();
    ASSERT_GT(sprites.size(), 50u);
    for (const pal::SpriteRef& sprite : sprites)
        for (int scale : pal::cooked::kSpriteScales) {
            SCOPED_TRACE(sprite->name + " at " + std::to_string(scale) + "x");
            const auto cooked = cookedPicture(sprite->name, scale);
            ASSERT_TRUE(cooked) << "no cooked picture";
            const auto fresh = cook::rasterise(*sprite, scale);
            ASSERT_TRUE(fresh);
            ASSERT_EQ(cooked->width, sprite->width * scale);
            ASSERT_EQ(cooked->height, sprite->height * scale);
            EXPECT_LE(largestDifference(*cooked, *fresh), 2);
        }
}

// The installed package carries these pictures: packed with the row filter
// and zlib strategy that suit each (flat drawings mostly pack best
// unfiltered), they take a fifth less than the program's own quick encoding
// of the same pixels.
TEST(CookedSprites, ThePicturesArePackedWellBelowThePlainEncoding) {
    size_t cooked = 0, plain = 0;
    for (const pal::SpriteRef& sprite : gameVectorSprites())
        for (int scale : pal::cooked::kSpriteScales) {
            std::string bytes;
            ASSERT_TRUE(pal::files::readAll(pal::app::assetFile(*pal::cooked::spriteFile(sprite->name, scale)), bytes));
            const auto image = pal::png::decode(bytes.data(), bytes.size());
            ASSERT_TRUE(image) << sprite->name;
            cooked += bytes.size();
            plain += pal::png::encode(image->width, image->height, image->rgba.data()).size();
        }
    EXPECT_LT(double(cooked), 0.85 * double(plain)) << cooked << " bytes cooked, " << plain << " encoded plainly";
}

TEST(CookedSprites, TheIndexListsEverySpriteWithItsSizeAndFiles) {
    std::string text;
    ASSERT_TRUE(pal::files::readAll(pal::app::assetFile(pal::cooked::kSpriteIndex), text));
    const auto index = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(index.is_discarded());
    std::set<std::string> listed;
    for (const auto& entry : index["sprites"]) {
        const std::string name = entry.value("name", "");
        listed.insert(name);
        for (int scale : pal::cooked::kSpriteScales)
            EXPECT_EQ(entry["files"].value(std::to_string(scale) + "x", ""), *pal::cooked::spriteFile(name, scale));
    }
    for (const pal::SpriteRef& sprite : gameVectorSprites()) EXPECT_TRUE(listed.count(sprite->name)) << sprite->name;
}

TEST(CookedSprites, OnlyPlainRelativeNamesHaveAPictureFile) {
    EXPECT_EQ(pal::cooked::spriteFile("frontend/play", 2), "cooked/sprites/2x/frontend/play.png");
    EXPECT_EQ(pal::cooked::spriteFile("Promos/0Ad", 1), "cooked/sprites/1x/Promos/0Ad.png");
    for (const char* bad : {"", "/etc/passwd", "../fonts/x", "a/../../b", "a//b", "a/", "a\\b", "a/./b", "tab\tname"})
        EXPECT_FALSE(pal::cooked::spriteFile(bad, 1)) << bad;
}

// A sprite made only when its scene first needs it must be cooked too: once a
// dive has been judged and its result panel (with the replay's WATCH button)
// shown, and the gallery visited, every vector sprite in the library has its
// pictures. Without them the player sees an empty space.
class CookedSpritesInPlay : public DiveLevelTest {};

TEST_F(CookedSpritesInPlay, EverySpriteMadeDuringPlayHasItsPictures) {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 0);
    play();
    diveRolling(kFeetFirstFrames);
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/ResultPanel/Frame/WatchButton"); }, 4));
    startScene("Gallery");
    frames(10);
    for (const pal::SpriteRef& sprite : librarySvgSprites())
        for (int scale : pal::cooked::kSpriteScales)
            EXPECT_TRUE(cookedPicture(sprite->name, scale)) << sprite->name << " has no cooked picture at " << scale << "x";
}
