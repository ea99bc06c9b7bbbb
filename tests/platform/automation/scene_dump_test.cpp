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
const json* child(const json& nodes, const std::string& name) {
    for (const json& n : nodes)
        if (n["name"] == name) return &n;
    return nullptr;
}
}  // namespace

TEST_F(AutomationTest, DumpHoldsTheTreeTheTextsTheCentresAndTheStore) {
    draw_test::TempDataFolder folder;
    const auto file = folder.path() / "out" / "state.json";  // the folder is made as needed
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
    EXPECT_EQ((*play)["canvasCentre"], json::array({540.0, 660.0}));
    EXPECT_EQ((*child((*play)["children"], "Label"))["text"], "Play");
    const json* panel = child((*canvas)["children"], "Panel");
    EXPECT_EQ((*panel)["shown"], false);
    EXPECT_EQ((*child((*panel)["children"], "Again"))["activeSelf"], true);
    EXPECT_EQ(dump["prefs"]["Coins"], (json{{"type", "int"}, {"value", 7}}));
    EXPECT_EQ(dump["prefs"]["diveType"], (json{{"type", "string"}, {"value", "Head"}}));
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
        EXPECT_EQ(shot.GetPixel32(3, 2), draw_test::knownPixel(3, 2, backend->framesDrawn));
    }
}
