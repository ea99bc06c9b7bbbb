// What `dump` and `screenshot` leave on disk.
#include <gtest/gtest.h>

#include <fstream>

#include "automation_fixture.h"
#include "platform/app/files.h"
#include "platform/app/texture2d.h"
#include "platform/automation/scene_dump.h"
#include "platform/draw/draw_test_support.h"
#include "platform/render/render_backend.h"

using namespace pal;
using namespace automation_test;
using nlohmann::json;

namespace {
// Looks at direct children only and returns the first match, or null. The pointer leads into the
// given JSON, so it is valid only while that document lives and is not reassigned.
const json* child(const json& nodes, const std::string& name) {
    for (const json& n : nodes)
        if (n["name"] == name) return &n;
    return nullptr;
}
}  // namespace

TEST_F(AutomationTest, DumpHoldsTheTreeTheTextsTheCentresAndTheStore) {
    draw_test::TempDataFolder folder;
    const auto file = folder.path() / "out" / "state.json";  // the folder is made as needed
    // The path is quoted so that a temporary folder with spaces in its name still reads as one
    // argument.
    const auto r = run("set pref Coins int 7\nset pref diveType string Head\ndump \"" + file.string() + "\"");
    ASSERT_TRUE(r.ok) << r.message;
    std::string text;
    ASSERT_TRUE(files::readAll(file, text));
    const json dump = json::parse(text);

    EXPECT_EQ(dump["scene"], "Menu");
    const json* canvas = child(dump["objects"], "Canvas");
    ASSERT_NE(canvas, nullptr);
    const json* play = child((*canvas)["children"], "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((*play)["path"], "Canvas/Play");
    EXPECT_EQ((*play)["button"]["interactable"], true);
    // Canvas units count from the lower left: 1080 / 2 + 0 = 540 and 1920 / 2 - 300 = 660.
    EXPECT_EQ((*play)["canvasCentre"], json::array({540.0, 660.0}));
    EXPECT_EQ((*child((*play)["children"], "Label"))["text"], "Play");
    const json* panel = child((*canvas)["children"], "Panel");
    EXPECT_EQ((*panel)["shown"], false);
    // The button is hidden only through its parent, so its own flag stays true; a reader has to
    // take the panel's "shown" into account.
    EXPECT_EQ((*child((*panel)["children"], "Again"))["activeSelf"], true);
    EXPECT_EQ(dump["prefs"]["Coins"], (json{{"type", "int"}, {"value", 7}}));
    EXPECT_EQ(dump["prefs"]["diveType"], (json{{"type", "string"}, {"value", "Head"}}));
}

// Sets every text as a block of 100 x 40 screen pixels, its ink 10 in from
// the left and 5 down, 60 x 30.
struct MeasuringBackend : draw_test::FakeBackend {
    MeasuringBackend() : FakeBackend(1, 1) {}
    std::optional<TextMeasure> measureText(const TextRun&) override { return TextMeasure{{100, 40}, {10, 5}, {60, 30}}; }
};

TEST_F(AutomationTest, DumpGivesRectanglesAsDrawnAndTheSafeAreaInCanvasUnits) {
    // Half the reference size: one screen pixel is two canvas units.
    Screen::setSize(540, 960);
    // Each number doubles in canvas units: 27 becomes 54, 48 becomes 96, 486 becomes 972 and 864
    // becomes 1728.
    Screen::setSafeArea({27, 48, 486, 864});
    engine.frame(1 / 60.f);
    json dump = automation::dumpState(engine, store);
    EXPECT_EQ(dump["safeAreaCanvas"], json::array({54.0, 96.0, 972.0, 1728.0}));
    const json& nodes = (*child(dump["objects"], "Canvas"))["children"];
    // Rectangles are left, bottom, width, height: the centre (540, 660) less half of 300 x 120
    // gives (390, 600).
    EXPECT_EQ((*child(nodes, "Play"))["canvasRect"], json::array({390.0, 600.0, 300.0, 120.0}));
    EXPECT_EQ((*child(nodes, "Shrunk"))["canvasRect"], json::array({540.0, 460.0, 0.0, 0.0}));  // at scale 0
    EXPECT_FALSE((*child((*child(nodes, "Play"))["children"], "Label")).contains("glyphRect")) << "no fonts, no glyphs";
    EXPECT_FALSE((*child((*child(nodes, "Play"))["children"], "Label")).contains("textBlockRect"));

    // With fonts: the ink of the block the label is set as, at its upper left.
    Rendering::install(engine, std::make_shared<MeasuringBackend>());
    dump = automation::dumpState(engine, store);
    // The walk starts again from the top because assigning the new dump ended the life of what
    // nodes referred to.
    const json& label = *child((*child((*child(dump["objects"], "Canvas"))["children"], "Play"))["children"], "Label");
    // The label's box has its upper left at (390, 720). The ink starts 10 pixels in and 5 down,
    // which is 20 and 10 units, so its left is 410 and its top 710; it is 120 x 60 units, which
    // puts its bottom at 650. The block itself is 200 x 80 units, so its bottom is at 720 - 80 =
    // 640.
    EXPECT_EQ(label["glyphRect"], json::array({410.0, 650.0, 120.0, 60.0}));
    EXPECT_EQ(label["textBlockRect"], json::array({390.0, 640.0, 200.0, 80.0}));
}

TEST_F(AutomationTest, ScreenshotWritesTheDrawnFrameAndFailsWhenNothingDraws) {
    draw_test::TempDataFolder folder;
    const auto file = folder.path() / "shot.png";
    const auto none = run("screenshot \"" + file.string() + "\"");
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.message.find("draws no pictures"), std::string::npos) << none.message;

    auto backend = std::make_shared<draw_test::FakeBackend>(4, 3);
    Rendering::install(engine, backend);
    for (int round = 1; round <= 2; ++round) {  // the second overwrites the first
        const auto r = run("screenshot \"" + file.string() + "\"");
        ASSERT_TRUE(r.ok) << r.message;
        std::string bytes;
        ASSERT_TRUE(files::readAll(file, bytes));
        Texture2D shot;
        ASSERT_TRUE(shot.LoadImage({bytes.begin(), bytes.end()}));
        // The pixel is the last column of the last row of a 4 x 3 picture, so a cropped shot would
        // miss it. The expected value takes in the backend's current frame count, which ties the
        // file to the frame just drawn.
        EXPECT_EQ(shot.GetPixel32(3, 2), draw_test::knownPixel(3, 2, backend->framesDrawn));
    }
}
