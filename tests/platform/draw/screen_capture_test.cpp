// Screen captures and pixel reads through a drawing back-end double.
#include <gtest/gtest.h>

#include <fstream>

#include "draw_test_support.h"
#include "platform/app/files.h"
#include "platform/app/screen_capture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace pal;
using namespace draw_test;

namespace {

// Asks for a capture in its first Update and notes whether the file is there
// at the later moments of the same frame.
struct Sharer : Component {
    fs::path expected;
    bool existedAtLateUpdate = true;
    bool existedAtEndOfFrame = true;
    int framesDrawnAtEndOfFrame = -1;
    FakeBackend* backend = nullptr;
    bool asked = false;

    void Update() override {
        if (asked) return;
        asked = true;
        ScreenCapture::CaptureScreenshot("shot.png");
        StartCoroutine(atEndOfFrame());
    }
    void LateUpdate() override {
        if (asked && existedAtLateUpdate) existedAtLateUpdate = fs::exists(expected);
    }
    Routine atEndOfFrame() {
        co_await EndOfFrame{};
        existedAtEndOfFrame = fs::exists(expected);
        framesDrawnAtEndOfFrame = backend->framesDrawn;
    }
};

struct DrawCaptureTest : ::testing::Test {
    TempDataFolder data;
    Engine engine;
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>(6, 4);
    Sharer* sharer = nullptr;

    void SetUp() override {
        Rendering::install(engine, backend);
        engine.registerScene("S", 0, [this] {
            sharer = &Object::create("sharer").addComponent<Sharer>();
            sharer->backend = backend.get();
            sharer->expected = data.path() / "shot.png";
        });
        engine.loadSceneNow("S");
    }
};

Texture2D readPng(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(files::readAll(path, bytes)) << path;
    Texture2D t;
    EXPECT_TRUE(t.LoadImage(std::vector<unsigned char>(bytes.begin(), bytes.end())));
    return t;
}

}  // namespace

TEST_F(DrawCaptureTest, CaptureIsWrittenIntoTheDataFolderAtTheEndOfTheFrameAfterDrawing) {
    engine.frame(1 / 60.f);  // Update asks; the frame is drawn, then written
    EXPECT_FALSE(sharer->existedAtLateUpdate);
    EXPECT_FALSE(sharer->existedAtEndOfFrame);  // routines waiting for the end of the frame come first
    EXPECT_EQ(sharer->framesDrawnAtEndOfFrame, 1);
    const fs::path path = data.path() / "shot.png";
    ASSERT_TRUE(fs::exists(path));
    const Texture2D shot = readPng(path);
    ASSERT_EQ(shot.width(), 6);
    EXPECT_EQ(shot.GetPixel32(5, 3), knownPixel(5, 3, 1));
    engine.frame(1 / 60.f);
    EXPECT_EQ(backend->reads, 1);  // one request, one capture
    // Nothing but the picture: the temporary file was renamed into place.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(data.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(DrawCaptureTest, CaptureReplacesAnOlderFileWholeAndAbsolutePathsAreKept) {
    {
        std::ofstream old(data.path() / "shot.png");
        old << std::string(100000, 'x');  // longer than the new picture: no tail may survive
    }
    const fs::path elsewhere = data.path() / "sub" / "abs.png";
    fs::create_directories(elsewhere.parent_path());
    EXPECT_EQ(ScreenCapture::pathFor("shot.png"), data.path() / "shot.png");
    ScreenCapture::CaptureScreenshot(elsewhere.string());  // between frames: taken in the next one
    engine.frame(1 / 60.f);
    EXPECT_EQ(readPng(data.path() / "shot.png").GetPixel32(1, 1), knownPixel(1, 1, 1));
    EXPECT_EQ(readPng(elsewhere).GetPixel32(0, 0), knownPixel(0, 0, 1));
    EXPECT_EQ(backend->reads, 1);  // two files of the same frame: one read
}

TEST_F(DrawCaptureTest, ReadPixelsCopiesAScreenRectangleAndClipsAtTheEdges) {
    engine.frame(1 / 60.f);
    Texture2D t(3, 3);
    t.ReadPixels({4, 1, 3, 2}, 1, 0);  // the rectangle runs one column past the frame
    EXPECT_EQ(t.GetPixel32(1, 0), knownPixel(4, 1, 1));
    EXPECT_EQ(t.GetPixel32(2, 1), knownPixel(5, 2, 1));
    EXPECT_EQ(t.GetPixel32(0, 0), Rgba8{});  // left of the destination corner: untouched
    EXPECT_EQ(t.GetPixel32(2, 2), Rgba8{});  // above the two rows read
    Texture2D whole(6, 4);
    whole.ReadPixels({0, 0, 6, 4}, 0, 0);
    EXPECT_EQ(whole.GetPixel32(3, 2), knownPixel(3, 2, 1));
}

TEST(DrawCaptureWithoutBackend, CaptureAndReadWarnAndWriteNothing) {
    TempDataFolder data;
    Engine engine;
    engine.registerScene("S", 0, [] {});
    engine.loadSceneNow("S");
    log::Capture cap;
    ScreenCapture::CaptureScreenshot("shot.png");
    ScreenCapture::CaptureScreenshot("");
    engine.frame(1 / 60.f);
    Texture2D t(2, 2);
    t.SetPixel32(0, 0, {1, 1, 1, 1});
    t.ReadPixels({0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(t.GetPixel32(0, 0), (Rgba8{1, 1, 1, 1}));
    EXPECT_FALSE(fs::exists(data.path() / "shot.png"));
    EXPECT_EQ(cap.count(LogLevel::Warning), 3u);
}
