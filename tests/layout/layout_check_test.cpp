// Every screen a player can reach, laid out on the drawing area of three window
// shapes, with and without a safe area: read from the scene dump as a script
// would, every shown control lies on the screen and inside the safe area, no
// two shown texts overlap, no control lies over a text it does not hold, no
// text runs out of its box, the advertisements' canvas (banner, full-screen
// card, close control) keeps to the safe area with its texts in their boxes,
// the focus ring around any
// control a key can reach touches no other control or text, and in the arena
// the water line and the aim marker stay clear above the banner. English is
// checked at every shape; each other language at a tall and a wide one, where
// no text may have a character the fonts cannot draw either.
//
// With PALOMERRA_SCREENS_DIR set, every state is also written there as a PNG
// (tools/screens does that).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/GlobalValues.h"
#include "shared/StoreKeys.h"
#include "game/house_ad_games.h"
#include "platform/app/asset_files.h"
#include "platform/app/screen.h"
#include "platform/app/screen_capture.h"
#include "platform/automation/reference_canvas.h"
#include "platform/automation/scene_dump.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/i18n/tr.h"
#include "platform/i18n/translations.h"
#include "platform/render/focus_ring.h"
#include "platform/render/letterbox.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/services/house_ads.h"
#include "platform/services/services.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/focus_order.h"
#include "scenes/dive_level_fixture.h"

using nlohmann::json;

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
    bool empty() const { return w <= 0.5f || h <= 0.5f; }
    // Inside `outer`, give or take `slack` units.
    bool inside(const Box& outer, float slack = 1.0f) const {
        return x >= outer.x - slack && y >= outer.y - slack && right() <= outer.right() + slack &&
               top() <= outer.top() + slack;
    }
    Box grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    float overlap(const Box& o) const {
        const float ox = std::min(right(), o.right()) - std::max(x, o.x);
        const float oy = std::min(top(), o.top()) - std::max(y, o.y);
        return ox > 0 && oy > 0 ? ox * oy : 0.0f;
    }
    static std::optional<Box> of(const json& node, const char* field) {
        if (!node.contains(field)) return std::nullopt;
        const json& r = node[field];
        return Box{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

// A shown element as the dump gives it, in drawing order.
struct Element {
    std::string path;
    Box rect;
    std::optional<Box> glyphs;  // texts with something drawn: the ink of their glyphs
    std::optional<Box> lines;   // and the block of their lines
    bool control = false;
    bool covers = false;  // a panel's frame or shade: what is drawn before it under it is hidden
    std::string text;
    int missingGlyphs = 0;  // characters no face draws
};

void collect(const json& node, std::vector<Element>& out) {
    if (!node["shown"].get<bool>()) return;
    if (auto rect = Box::of(node, "canvasRect"); rect && !rect->empty()) {
        const std::string name = node["name"];
        out.push_back({node["path"], *rect, Box::of(node, "glyphRect"), Box::of(node, "textBlockRect"), node.contains("button"),
                       name == "Frame" || name == "Shade", node.value("text", std::string()), node.value("missingGlyphs", 0)});
    }
    if (node.contains("children"))
        for (const json& child : node["children"]) collect(child, out);
}

bool under(const std::string& path, const std::string& ancestor) { return path.rfind(ancestor + "/", 0) == 0; }

// Whether a panel drawn after `e` hides it.
bool hidden(const std::vector<Element>& all, size_t index) {
    const Element& e = all[index];
    const Box& what = e.glyphs ? *e.glyphs : e.rect;
    for (size_t k = index + 1; k < all.size(); ++k)
        if (all[k].covers && !under(e.path, all[k].path) && what.inside(all[k].rect, 0)) return true;
    return false;
}

// The shown element at `path`, or an empty box.
Element at(const std::vector<Element>& all, const std::string& path) {
    const auto it = std::find_if(all.begin(), all.end(), [&](const Element& e) { return e.path == path; });
    return it == all.end() ? Element{path, {}, std::nullopt, std::nullopt, false, false, {}, 0} : *it;
}

struct Shape {
    const char* name;
    int windowWidth, windowHeight;
};
// The window letterboxes the portrait canvas: each shape gives a drawing area of its own size.
const Shape kShapes[] = {{"9x16", 1080, 1920}, {"3x4", 1200, 1600}, {"16x9", 1280, 720}};

struct Layout {
    Shape shape;
    bool safeArea;
    const char* language = "en";
};

std::string nameOf(const Layout& l) {
    return std::string(l.shape.name) + (l.safeArea ? "_safe" : "") + (l.language == std::string("en") ? "" : std::string("_") + l.language);
}
void PrintTo(const Layout& l, std::ostream* out) { *out << nameOf(l); }

class LayoutCheck : public DiveLevelTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        DiveLevelTest::SetUp();
        const Layout& l = GetParam();
        ASSERT_TRUE(pal::i18n::setLanguage(l.language, pal::app::assetFile("cooked/locale"))) << l.language;
        const auto area = pal::Letterbox::fit(l.shape.windowWidth, l.shape.windowHeight);
        pal::Screen::setSize(area.width, area.height);
        if (l.safeArea) {
            // A notch along the top, a gesture bar along the bottom, rounded corners at the sides.
            const float w = float(area.width), h = float(area.height);
            pal::Screen::setSafeArea({w * 0.05f, h * 0.05f, w * 0.9f, h * 0.88f});
        }
        pal::sdl::installHeadlessPictures(engine());
        pal::services::install(std::make_unique<pal::HouseAdService>(game::houseAdGames()));
        if (const char* dir = std::getenv("PALOMERRA_SCREENS_DIR")) screens_ = dir;
    }

    // Checks the screen as it stands; `state` names it in messages and pictures.
    // Gives what it saw, in drawing order.
    std::vector<Element> check(const std::string& state) {
        SCOPED_TRACE(state);
        const json dump = pal::automation::dumpState(engine(), pal::KeyValueStore::current());
        const auto safeArea = Box::of(dump, "safeAreaCanvas");
        EXPECT_TRUE(safeArea) << "the dump gives no safe area";
        if (!safeArea) return {};
        const Box safe = *safeArea;
        const glm::vec2 lo = pal::automation::screenToReference({0, 0});
        const glm::vec2 hi = pal::automation::screenToReference({float(pal::Screen::width()), float(pal::Screen::height())});
        const Box screen{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};

        std::vector<Element> all;
        for (const json& root : dump["objects"]) collect(root, all);
        // Every screen offers the player something to press; none found means the dump lost its rectangles.
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Element& e) { return e.control; })) << "no control on the screen";
        for (size_t i = 0; i < all.size(); ++i) {
            const Element& e = all[i];
            if (e.control) {
                EXPECT_TRUE(e.rect.inside(screen)) << e.path << " " << e.rect << " is off the screen " << screen;
                EXPECT_TRUE(e.rect.inside(safe)) << e.path << " " << e.rect << " is outside the safe area " << safe;
            }
            if (!e.glyphs) continue;
            EXPECT_EQ(e.missingGlyphs, 0) << e.path << ": '" << e.text << "' has characters no font draws";
            EXPECT_TRUE(e.glyphs->inside(e.rect, 2.0f)) << e.path << " '" << e.text << "': its text " << *e.glyphs << " runs out of its box " << e.rect;
            // A line more than the box has room for: a balance or a title wrapped where it should not be.
            if (e.lines) {
                EXPECT_LE(e.lines->h, e.rect.h + 2.0f) << e.path << " '" << e.text << "': its lines " << *e.lines << " are more than its box " << e.rect << " holds";
            }
            if (hidden(all, i)) continue;
            for (size_t k = i + 1; k < all.size(); ++k) {
                if (!all[k].glyphs || hidden(all, k)) continue;
                EXPECT_LE(e.glyphs->overlap(*all[k].glyphs), 4.0f)
                    << e.path << " " << *e.glyphs << " overlaps " << all[k].path << " " << *all[k].glyphs;
            }
            for (size_t k = 0; k < all.size(); ++k) {
                const Element& c = all[k];
                // A control over the whole canvas (a tap anywhere to go back) is a backdrop.
                if (!c.control || under(e.path, c.path) || safe.inside(c.rect, 0) || hidden(all, k)) continue;
                EXPECT_LE(c.rect.overlap(*e.glyphs), 4.0f) << "the control " << c.path << " " << c.rect << " lies over the text "
                                                           << e.path << " " << *e.glyphs;
            }
        }
        checkAdvertisementsKeepToTheSafeArea(dump, safe, screen);
        checkFocusRings(all, safe);
        if (dump["scene"].get<std::string>().rfind("Gameplay", 0) == 0) {
            checkSeaAboveBanner(dump, all);
            checkDiverClearOfTheTopStrip(dump, all);
        }
        if (!screens_.empty()) {
            pal::ScreenCapture::CaptureScreenshot((screens_ / (nameOf(GetParam()) + "_" + state + ".png")).string());
            frames(1);
        }
        return all;
    }

    // Everything the advertisements draw lies inside the safe area, but for a
    // backdrop over the whole screen, and their texts inside their boxes.
    void checkAdvertisementsKeepToTheSafeArea(const json& dump, const Box& safe, const Box& screen) {
        std::vector<Element> persistent;
        for (const json& root : dump["persistent"]) collect(root, persistent);
        for (const Element& e : persistent) {
            if (e.glyphs) {
                EXPECT_EQ(e.missingGlyphs, 0) << e.path << ": '" << e.text << "' has characters no font draws";
                EXPECT_TRUE(e.glyphs->inside(e.rect, 2.0f))
                    << e.path << " '" << e.text << "': its text " << *e.glyphs << " runs out of its box " << e.rect;
                for (const Element& c : persistent)
                    if (c.control && !under(e.path, c.path) && !screen.inside(c.rect, 0)) {
                        EXPECT_LE(c.rect.overlap(*e.glyphs), 4.0f)
                            << "the control " << c.path << " " << c.rect << " lies over the text " << e.path << " " << *e.glyphs;
                    }
            }
            if (screen.inside(e.rect, 0)) continue;
            EXPECT_TRUE(e.rect.inside(safe)) << e.path << " " << e.rect << " is outside the safe area " << safe;
        }
    }

    // Wherever the keys put the ring, it touches no other shown control and no text but its control's own.
    void checkFocusRings(const std::vector<Element>& all, const Box& canvas) {
        const pal::ui::FocusPanel panel = pal::ui::focusPanel(engine());
        for (const pal::Object* focused : panel.order) {
            const Element f = at(all, focused->path());
            const Box ring = f.rect.grown(pal::focusRingReach());
            for (size_t k = 0; k < all.size(); ++k) {
                const Element& e = all[k];
                if (e.path == f.path || under(e.path, f.path) || under(f.path, e.path) || canvas.inside(e.rect, 0) ||
                    hidden(all, k))
                    continue;
                const std::optional<Box> touched = e.control ? std::optional<Box>(e.rect) : e.glyphs;
                if (!touched) continue;
                EXPECT_EQ(ring.overlap(*touched), 0.0f)
                    << "the focus ring around " << f.path << " " << ring << " touches " << e.path << " " << *touched;
            }
        }
    }

    // The water line and the aim marker stand clear above the banner, with sea to see below them.
    void checkSeaAboveBanner(const json& dump, const std::vector<Element>& scene) {
        std::vector<Element> persistent;
        for (const json& root : dump["persistent"]) collect(root, persistent);
        float bannerTop = pal::automation::screenToReference({0, 0}).y;
        for (const Element& e : persistent)
            if (e.path.size() >= 6 && e.path.compare(e.path.size() - 6, 6, "Banner") == 0) {
                bannerTop = e.rect.top();
            }
        const pal::Camera* camera = pal::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float waterLine = pal::automation::screenToReference(glm::vec2(camera->worldToScreen({0, 0, 0}))).y;
        EXPECT_GE(waterLine - bannerTop, 120.0f) << "the water line at " << waterLine << " is not clear above the banner at " << bannerTop;
        for (const Element& e : scene)
            if (e.path == "AimMarker/Point") {
                EXPECT_GE(e.rect.y, bannerTop) << "the aim marker " << e.rect << " is behind the banner";
            }
    }

    // The diver's face, wherever it is, never under the level badge, the coin badge or the replay's strip.
    void checkDiverClearOfTheTopStrip(const json& dump, const std::vector<Element>& all) {
        const pal::Camera* camera = pal::Camera::main();
        ASSERT_NE(camera, nullptr);
        std::vector<glm::vec2> faces;
        auto visit = [&](auto& self, const json& node) -> void {
            if (!node["shown"].get<bool>()) return;
            if (node["name"] == "Face") faces.emplace_back(node["position"][0].get<float>(), node["position"][1].get<float>());
            if (node.contains("children"))
                for (const json& c : node["children"]) self(self, c);
        };
        for (const json& root : dump["objects"]) visit(visit, root);
        for (glm::vec2 f : faces) {
            // The face is half a unit across; a little room around it.
            const glm::vec2 lo = pal::automation::screenToReference(glm::vec2(camera->worldToScreen({f - glm::vec2(0.35f), 0})));
            const glm::vec2 hi = pal::automation::screenToReference(glm::vec2(camera->worldToScreen({f + glm::vec2(0.35f), 0})));
            const Box face{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            for (const Element& e : all)
                if (e.path == "Canvas/HUD/LevelBadge" || e.path == "Canvas/HUD/CoinBadge" || e.path == "Canvas/ReplayOverlay/Strip") {
                    EXPECT_EQ(face.overlap(e.rect), 0.0f) << "the diver's face " << face << " is under " << e.path << " " << e.rect;
                }
        }
    }

    std::filesystem::path screens_;
};

constexpr double kSettle = 1.5;  // panels grow in, buttons fly in

TEST_P(LayoutCheck, TheMenuWithItsDropDownPromotionAndExitPanels) {
    startScene("Main Manu");
    run(2.5);
    const std::vector<Element> menu = check("menu");
    // The name and the tagline inside the ribbon's inner border (its drawing is
    // 512 x 160, the border's line runs from 54, 26 to 458, 118).
    const Box ribbon = at(menu, "Canvas/Title").rect;
    const Box inner{ribbon.x + ribbon.w * 54 / 512, ribbon.y + ribbon.h * 42 / 160, ribbon.w * 404 / 512, ribbon.h * 92 / 160};
    for (const char* text : {"Canvas/Title/Name", "Canvas/Title/Tagline"}) {
        const auto glyphs = at(menu, text).glyphs;
        ASSERT_TRUE(glyphs) << text << " is not shown";
        EXPECT_TRUE(glyphs->inside(inner, 0)) << text << " " << *glyphs << " is not inside the ribbon's border " << inner;
    }
    tap("Canvas/LowerBar/Settings");
    run(kSettle);
    check("menu_settings");
    tap("Canvas/LowerBar/Settings");
    run(kSettle);
    tap("Canvas/LowerBar/MoreGames");
    run(kSettle);
    check("menu_promotion");
    tap("Canvas/CustomAdsPanel/Frame/Close");
    run(kSettle);
    back();
    run(kSettle);
    check("menu_exit");
}

TEST_P(LayoutCheck, TheGalleryWithItsPurchaseRatingAndArenaPanels) {
    pal::Prefs::SetInt(keys::Coins, 123456789);  // the widest balance the badge must hold
    GlobalValues::TempLevel = 1;                 // back from a level: the rating request opens
    startScene("Gallery");
    run(kSettle);
    check("gallery_rating");
    tap("Canvas/RatePanel/Frame/Later");
    run(kSettle);
    check("gallery");
    pal::Prefs::SetInt(keys::Coins, 0);
    tap("Canvas/MovementButtons/Forward");
    run(kSettle);
    tap("Canvas/SelectionButton");
    run(kSettle);
    check("gallery_purchase");
    // The advertisement for an unlock, closed before its end.
    tap("Canvas/PurchasePanel/Frame/WatchAdToUnlock");
    run(kSettle);
    check("gallery_advertisement");
    tap("HouseAds/Overlay/Card/Close");
    run(kSettle);
    tap("Canvas/MovementButtons/Backward");
    run(kSettle);
    tap("Canvas/SelectionButton");
    run(kSettle);
    check("gallery_arenas");
}

TEST_P(LayoutCheck, TheArenaFromTheTargetsToAFinalMiss) {
    // One flip asked for and none made: the first try misses, the second chance too.
    useTable("Forward", 1, "C");
    pal::Prefs::SetInt(keys::Coins, 123456789);
    pal::Prefs::SetInt(keys::Level, 99);  // shown as 100
    startScene("Gameplay2");
    run(kSettle);
    check("arena_target");
    tap(kPlay);
    run(kSettle);
    check("arena_tutorial");
    tap("Canvas/TutorialPanel/Frame/GotIt");
    run(kSettle);
    check("arena_status");
    back();
    run(kSettle);
    check("arena_exit");
    tap("Canvas/ExitPanel/Frame/No");
    run(kSettle);
    aimAndJump();
    ASSERT_TRUE(waitForJudging());
    run(1.0);
    check("arena_second_chance");
    // The dive again from the notice, the reload held while it plays.
    tap("Canvas/SecondChancePanel/Frame/WatchButton");
    run(1.0);
    check("arena_replay_second_chance");
    back();
    // The retry starts on the higher cliff, straight into play.
    ASSERT_TRUE(runUntil([&] { return shown("Cliffs/Cliff1") && shown("Canvas/Controls"); }, 10));
    run(kSettle);
    check("arena_high_cliff");
    aimAndJump();
    ASSERT_TRUE(waitForJudging());
    run(3.0);
    check("arena_result_failed");
}

TEST_P(LayoutCheck, TheArenaAfterAClear) {
    useTable("Forward", 0, "C");
    startLevel(0, "Gameplay3");
    play();
    aimAndJump();
    // In the air, with the mark naming the part that would go in first.
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/StatusPanel/StatusSlide/EntryBadge"); }, 3));
    run(0.4);
    check("arena_flight");
    ASSERT_TRUE(waitForJudging());
    run(0.3);
    check("arena_splash");
    run(6.0);
    check("arena_result_cleared");
    // The replay from the result panel, slowed around the entry.
    tap("Canvas/ResultPanel/Frame/WatchButton");
    ASSERT_TRUE(runUntil([&] { return !text("Canvas/ReplayOverlay/Strip/Entry").empty(); }, 20));
    check("arena_replay_entry");
    tap("Canvas/ReplayOverlay/Strip/ShareClip");
    ASSERT_TRUE(runUntil([&] { return text("Canvas/ReplayOverlay/Strip/Message") != pal::tr("Tap to go back"); }, 120));
    check("arena_replay_shared");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck,
                         ::testing::Values(Layout{kShapes[0], false}, Layout{kShapes[1], false}, Layout{kShapes[2], false},
                                           Layout{kShapes[0], true}, Layout{kShapes[1], true}, Layout{kShapes[2], true}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return nameOf(info.param); });

// Every other language we ship, tall and wide.
std::vector<Layout> languageLayouts() {
    std::vector<Layout> layouts;
    for (const char* language : {"es", "pt_BR", "fr", "de", "it", "ru", "tr", "ja", "zh_CN"})
        for (const Shape& shape : {kShapes[0], kShapes[2]}) layouts.push_back({shape, false, language});
    return layouts;
}
INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheck, ::testing::ValuesIn(languageLayouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) { return nameOf(info.param); });

}  // namespace
