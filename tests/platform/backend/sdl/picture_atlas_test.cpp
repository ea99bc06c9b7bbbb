// Pictures set into shared pages: each where its texture coordinates say,
// with its edge repeated around it; pages emptied when full; texts moving to
// a page only once they last, counts drawn from glyphs on a page.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/picture_atlas.h"
#include "platform/backend/sdl/text_textures.h"

using namespace pal::sdl;

namespace {

using Texel = std::array<std::uint8_t, 4>;

// A software renderer drawing into a surface as large as a page, so that a
// page can be copied out texel for texel.
struct Atlas : ::testing::Test {
    static constexpr int kSide = 64;
    // With the surface exactly one page in size, copying a page over the whole of it maps texel to
    // pixel without scaling. RGBA32 fixes the byte order in memory as red, green, blue, alpha on
    // every platform.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    PictureAtlas atlas{renderer};

    void SetUp() override {
        ASSERT_TRUE(renderer) << SDL_GetError();
        atlas.setPageSide(kSide);
    }
    void TearDown() override {
        // The renderer goes first because it draws into the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Red counts columns and green counts rows, so a shifted or swapped texel shows up in the
    // comparison. In picture(5, 3, 10) the pixel at (4, 2) is {14, 42, 10, 200}. Rows are packed,
    // so the pitch is w * 4 bytes.
    static std::vector<std::uint8_t> picture(int w, int h, std::uint8_t seed) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {std::uint8_t(seed + x), std::uint8_t(seed + 16 * y), seed, 200});
        return rgba;
    }
    // The page's texels as they are.
    Texel texel(SDL_Texture* page, int x, int y) {
        // Blending is switched off for the copy because the pictures' alpha of 200 would otherwise
        // mix them with what the surface already holds. It is switched on again afterwards for
        // normal drawing.
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, page, nullptr, nullptr);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        // The surface's own pitch is used, since rows may be padded beyond kSide * 4 bytes.
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Texel at(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace

TEST_F(Atlas, APictureIsWhereItsCoordinatesSayWithItsEdgeRepeatedAroundIt) {
    const auto first = picture(5, 3, 10), second = picture(7, 4, 100);
    const auto a = atlas.place(5, 3, first.data(), 5 * 4);
    const auto b = atlas.place(7, 4, second.data(), 7 * 4);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture) << "one page for both";
    const struct {
        const PictureSpot& spot;
        const std::vector<std::uint8_t>& rgba;
        int w, h;
    } placed[] = {{*a, first, 5, 3}, {*b, second, 7, 4}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.w);
        // Texture coordinates are fractions of the page, so multiplying by the page side gives the
        // texel where the picture itself starts, inside its repeated edge.
        const int x0 = int(p.spot.uv.x * kSide), y0 = int(p.spot.uv.y * kSide);
        EXPECT_FLOAT_EQ(p.spot.uv.w * kSide, float(p.w));
        EXPECT_FLOAT_EQ(p.spot.uv.h * kSide, float(p.h));
        // The loops run one texel past each side, and clamping names the picture pixel expected
        // there: for a width of 5, x = -1 expects column 0 and x = 5 expects column 4. The
        // repeated edge keeps filtered sampling at the border from mixing in a neighbouring
        // picture.
        for (int y = -1; y <= p.h; ++y)
            for (int x = -1; x <= p.w; ++x)
                ASSERT_EQ(texel(p.spot.texture, x0 + x, y0 + y), at(p.rgba, p.w, std::clamp(x, 0, p.w - 1), std::clamp(y, 0, p.h - 1)))
                    << x << "," << y;
    }
}

TEST_F(Atlas, FullPagesAreEmptiedAndWhatWasOnThemIsPlacedAgain) {
    const auto rgba = picture(20, 20, 1);
    // The buffer holds only 20 rows while 32 are announced, so the refusal has to come before any
    // pixel is read.
    EXPECT_FALSE(atlas.place(20, kSide / 2, rgba.data(), 20 * 4)) << "taller than half a page";
    EXPECT_FALSE(atlas.place(0, 0, rgba.data(), 0));
    const auto first = atlas.place(20, 20, rgba.data(), 20 * 4);
    ASSERT_TRUE(first);
    // Four 22-texel squares (with their edges) a page: the pages fill, and
    // the next picture empties them all.
    std::optional<PictureSpot> last;
    // Counts the first picture too. A page of 64 texels fits two squares of 22 along each side,
    // four in all, so the first picture is lost on placement 4 * kMaxPages + 1.
    int placed = 1;
    while (atlas.holds(*first)) {
        // Stops the loop should the atlas never let go of the first picture.
        ASSERT_LT(placed, 100);
        last = atlas.place(20, 20, rgba.data(), 20 * 4);
        ASSERT_TRUE(last);
        ++placed;
    }
    EXPECT_EQ(placed, 4 * PictureAtlas::kMaxPages + 1);
    // Emptying keeps the pages for reuse, whereas the change of page side below drops them.
    EXPECT_EQ(atlas.pages(), size_t(PictureAtlas::kMaxPages));
    EXPECT_TRUE(atlas.holds(*last));
    atlas.setPageSide(2 * kSide);
    EXPECT_FALSE(atlas.holds(*last)) << "a new page side empties the atlas";
    EXPECT_EQ(atlas.pages(), 0u);
}

TEST_F(Atlas, ATextGoesOnAPageOnceItLastsAndAChangingCountMakesNoTexture) {
    TextTextures texts(renderer, atlas);
    TextSizes sizes;
    // Done before any text is requested, since a new page side empties the atlas and would
    // invalidate spots already handed out.
    atlas.setPageSide(512);
    int frames = 0;
    for (; frames < 30; ++frames) {
        const auto label = texts.get("COINS", true, 20, 400, TextAlign::Left);
        // The number makes this a new text in every frame, so it never lasts long enough to earn a
        // place on a page, unlike the constant label.
        const auto word = texts.get("LEVEL " + std::to_string(frames), true, 20, 400, TextAlign::Left);
        ASSERT_TRUE(label.spot.texture && word.spot.texture);
        EXPECT_FALSE(atlas.holds(word.spot)) << "a changing word shown once keeps a texture of its own";
        for (const std::string& count : {std::to_string(frames * 1379), "+" + std::to_string(frames), std::string("1,250 x2")}) {
            // Even frames align right and odd ones left, the two alignments for which counts are
            // built from glyphs.
            const auto set = texts.get(count, true, 20, 400, frames % 2 ? TextAlign::Left : TextAlign::Right);
            EXPECT_FALSE(set.spot.texture) << count << ": no texture of its own";
            ASSERT_FALSE(set.glyphs.empty()) << count;
            for (const GlyphQuad& g : set.glyphs) EXPECT_TRUE(atlas.holds(g.spot)) << count << ": glyphs on a page";
            const auto measured = sizes.get(count, true, 20, 400, frames % 2 ? TextAlign::Left : TextAlign::Right);
            ASSERT_TRUE(measured);
            EXPECT_EQ(glm::ivec2(set.width, set.height), measured->block) << count << ": the block it is measured as";
        }
        // Still one page after many different counts: their glyphs are shared, not stored anew for
        // each text.
        EXPECT_EQ(atlas.pages(), 1u);
        // Closes the frame after all its requests; how long a text has lasted is judged across
        // these calls.
        texts.endFrame();
        // Leaves `frames` at the frame in which the label was first handed out from a page.
        // Without a move the loop runs out at 30 and the check below fails.
        if (atlas.holds(label.spot)) break;
    }
    EXPECT_LT(frames, 30) << "the label, drawn every frame, went on a page";
    EXPECT_GE(frames, 1) << "not in its first frame";
    // Too wide for its box, a count is wrapped as any text is.
    EXPECT_TRUE(texts.get("1234567890", true, 20, 30, TextAlign::Left).spot.texture);
}

// A count drawn glyph by glyph paints what the same text set whole paints.
TEST(CountGlyphs, ACountPaintsWhatItsTextSetWholePaints) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        // The inner scope destroys the atlas and the texts while the renderer that owns their
        // textures still exists.
        PictureAtlas atlas(renderer);
        atlas.setPageSide(512);
        TextTextures texts(renderer, atlas);
        TextFonts fonts;
        std::vector<std::tuple<std::string, bool, int, TextAlign, int>> cases;
        for (const char* text : {"1", "30", "1234567890", "+1,250 x2", "47/100 12:05 9%", "-7"})
            for (int size : {15, 24, 29, 37, 46})
                for (int wrap : {61, 100, 301})
                    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right})
                        cases.emplace_back(text, size % 2 == 1, size, align, wrap);
        for (const auto& [text, bold, size, align, wrap] : cases) {
            const auto set = texts.get(text, bold, size, wrap, align);
            if (align == TextAlign::Center) {
                EXPECT_TRUE(set.glyphs.empty()) << text << ": a centred count is set whole";
                continue;
            }
            // Falling back to a whole text is accepted only if the measured line really exceeds
            // the wrap width, so a count that fits cannot skip the comparison unnoticed.
            if (set.glyphs.empty()) {
                // Only a count too wide for one line is set whole.
                int width = 0;
                TTF_SizeUTF8(fonts.face(bold, size), text.c_str(), &width, nullptr);
                EXPECT_GT(width, wrap) << text << " " << size;
                continue;
            }
            SDL_FillRect(target, nullptr, 0);
            for (const GlyphQuad& g : set.glyphs) {
                int w = 0, h = 0;
                SDL_QueryTexture(g.spot.texture, nullptr, nullptr, &w, &h);
                // Rounding, not truncating, recovers the texel position, as a fraction times the
                // page size can land just below the whole number.
                const SDL_Rect from{int(std::lround(g.spot.uv.x * w)), int(std::lround(g.spot.uv.y * h)), g.width, g.height};
                const SDL_Rect to{g.x, 0, g.width, g.height};
                SDL_RenderCopy(renderer, g.spot.texture, &from, &to);
            }
            // Queued copies must reach the surface before its pixels are read directly.
            SDL_RenderFlush(renderer);
            SDL_Surface* whole = fonts.set(text, bold, size, wrap, align);
            ASSERT_TRUE(whole);
            SDL_Surface* wholeRgba = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_RGBA32, 0);
            // The sizes must agree before the loop below, which reads both surfaces at the same
            // positions.
            ASSERT_EQ(glm::ivec2(whole->w, whole->h), glm::ivec2(set.width, set.height)) << text << size << " " << wrap << int(align);
            int worst = 0;
            for (int y = 0; y < whole->h; ++y)
                for (int x = 0; x < whole->w; ++x) {
                    const auto* a = static_cast<const std::uint8_t*>(wholeRgba->pixels) + y * wholeRgba->pitch + 4 * x;
                    const auto* b = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch + 4 * x;
                    // Only alpha is compared, as it carries the glyphs' coverage.
                    worst = std::max(worst, std::abs(int(a[3]) - int(b[3])));
                }
            EXPECT_LE(worst, 2) << text << " " << size << " " << wrap << " " << int(align) << ": the most a texel's coverage differs";
            SDL_FreeSurface(wholeRgba);
            SDL_FreeSurface(whole);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
