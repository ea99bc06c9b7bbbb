// Test: sharing a picture or a capture with the share sheet, the files it
// leaves in the data folder, and deleting them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "Scripts/Test.h"
#include "platform/app/files.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/draw/draw_test_support.h"
#include "platform/services/recording_share_sheet.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace pal;
using draw_test::knownPixel;
namespace fs = std::filesystem;
// Inside a fixture "Test" names GoogleTest's base class; the component is ::Test.
using Sharer = ::Test;

namespace {
// One frame at 60 a second, so the 0.1 s that a test runs is about six frames and the routine's
// 0.05 s wait is about three.
constexpr float kFrame = 1 / 60.0f;
// The whole expected body, compared exactly, so the line break after each line counts, the last
// one included.
constexpr const char* kWithTextBody =
    "You've got to jump off cliffs and build your wings on the way down.\n"
    "https://store.palomerra.example/store/apps/details?id=org.palomerra.clifftide\n";

// Turns encoded picture bytes into the string form that the recording share sheet keeps, so the
// two can be compared directly.
std::string bytesOf(const std::vector<unsigned char>& v) { return {v.begin(), v.end()}; }

// A failed load is recorded without stopping the test, so the pixel check in the caller still runs
// and may fail as well.
Texture2D decoded(const std::string& bytes) {
    Texture2D t;
    EXPECT_TRUE(t.LoadImage({bytes.begin(), bytes.end()}));
    return t;
}

// Each test gets its own data folder, a 6 by 4 drawing back-end and a share sheet that appends to
// shared instead of opening anything. Members are destroyed in reverse order, so the engine is
// gone before the data folder object is.
struct SharingTest : ::testing::Test {
    draw_test::TempDataFolder data;
    Engine engine;
    std::shared_ptr<draw_test::FakeBackend> backend = std::make_shared<draw_test::FakeBackend>(6, 4);
    std::vector<RecordingShareSheet::Shared> shared;
    Sharer* sharer = nullptr;

    // The back-end and the share sheet are installed before the scene loads, so both are in place
    // when the component is created. The screen size matches the back-end's 6 by 4.
    void SetUp() override {
        Screen::setSize(6, 4);
        Rendering::install(engine, backend);
        services::install(std::make_unique<RecordingShareSheet>(shared));
        // The builder runs during the load below, and sharer is null until then.
        engine.registerScene("S", 0, [this] { sharer = &Object::create("Share").addComponent<Sharer>(); });
        engine.loadSceneNow("S");
    }
    // The screen size is static and would otherwise carry over into the next test.
    void TearDown() override { Screen::reset(); }

    fs::path file(const std::string& name) const { return data.path() / name; }
    // The temporary stream closes at the end of the statement, so the bytes are on disk when the
    // next line runs. It creates no folders: the parent of a name such as sub/kept.png must
    // already exist.
    void write(const std::string& name, const std::string& bytes) const { std::ofstream(file(name)) << bytes; }
};
}  // namespace

// No frame runs between the call and the checks, so writing the file and sharing it must both
// happen inside the call. Comparing the bytes with the new encoding shows that the older content
// was replaced.
TEST_F(SharingTest, AGivenPictureIsInTheFileBeforeTheShareWhichOpensAtOnce) {
    write("screenshot.png", "an older picture");
    Texture2D picture(3, 2);
    picture.SetPixel32(1, 1, {10, 20, 30, 255});
    sharer->ShareScreenshotWithText(&picture);

    ASSERT_EQ(shared.size(), 1u);  // the routine's first look found the file
    const auto& s = shared[0];
    EXPECT_EQ(s.content.file, file("screenshot.png"));
    EXPECT_EQ(s.content.subject, "Palomerra");
    EXPECT_EQ(s.content.text, kWithTextBody);
    EXPECT_EQ(s.fileBytes, bytesOf(picture.EncodeToPNG()));
}

// The routine takes the existence of the file as the sign that the capture is ready. The stale
// file must therefore be deleted within the call, or the first look would share the old picture.
TEST_F(SharingTest, WithoutAPictureTheOldFileGoesFirstAndTheCaptureOfTheFrameIsShared) {
    write("screenshot.png", "a stale capture");
    sharer->ShareScreenshotWithText(nullptr);
    EXPECT_FALSE(fs::exists(file("screenshot.png")));
    EXPECT_TRUE(shared.empty());

    engine.frame(kFrame);  // drawn, then captured at the end of the frame
    EXPECT_TRUE(shared.empty());
    engine.runFor(0.1, kFrame);  // the routine looks again every 0.05 s
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_TRUE(shared[0].fileBytes);
    // The last argument is 1 because the capture belongs to the first frame drawn, although runFor
    // has drawn more since. Pixel (5, 3) is the far corner of the 6 by 4 picture, so a cropped
    // capture would fail here.
    EXPECT_EQ(decoded(*shared[0].fileBytes).GetPixel32(5, 3), knownPixel(5, 3, 1));
    EXPECT_EQ(shared[0].content.text, kWithTextBody);
}

// A picture that cannot be written shares nothing, tells the player on the
// toast and logs why; the pictures of earlier shares stay as they were.
TEST_F(SharingTest, APictureThatCannotBeWrittenIsToldToThePlayerAndEarlierSharesStay) {
    write("screenshot.png", "the last share");
    write("05-03-2024_07:08:09_screenshot.png", "an earlier capture");
    Object& strip = Object::create("Toast");
    strip.addComponent<Image>();
    // The text sits on a child of the strip, and the failure message is expected to reach it
    // through the toast field.
    Text& message = Object::create("Text", &strip).addComponent<Text>();
    sharer->toast = &strip;
    Texture2D picture(2, 2);
    // A folder that is not there takes no file, as a read-only or full one would not.
    const std::string unwritable = "missing-folder/shot.png";
    // Each way of sharing runs against the same unwritable name, and the label tells which one
    // failed.
    struct Way {
        const char* name;
        std::function<void()> share;
    } ways[] = {
        {"a given picture", [&] { sharer->ShareScreenshotWithText(&picture); }},
        {"a capture with text", [&] { sharer->ShareScreenshotWithText(nullptr); }},
        {"a time-stamped capture", [&] { sharer->Screenshot(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        sharer->ScreenshotName = unwritable;
        // Cleared on each pass, so a message left by the previous way cannot satisfy the check.
        // The log capture is local to the pass for the same reason.
        message.text.clear();
        log::Capture log;
        way.share();
        // Captures are taken at the end of a frame, so their failure can only show after some
        // frames; 0.2 s also covers several looks of the routine.
        engine.runFor(0.2, kFrame);
        EXPECT_TRUE(shared.empty());
        EXPECT_EQ(message.text, Sharer::kShareFailed);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot write")) << "the log line stays";
    }
    // Both earlier files are read back in full, since a failed share could also leave a file
    // present but emptied.
    std::string kept;
    ASSERT_TRUE(files::readAll(file("screenshot.png"), kept));
    EXPECT_EQ(kept, "the last share");
    ASSERT_TRUE(files::readAll(file("05-03-2024_07:08:09_screenshot.png"), kept));
    EXPECT_EQ(kept, "an earlier capture");
}

// The bare engine has no back-end installed, unlike the fixture's, so no capture can ever produce
// the file. The share sheet is still the fixture's, which is why shared can show that nothing went
// out.
TEST_F(SharingTest, AShareInARunThatDrawsNothingFailsAtOnceInsteadOfWaitingForever) {
    Engine bare;  // no drawing back-end
    Sharer* alone = nullptr;
    bare.registerScene("S", 0, [&] { alone = &Object::create("Share").addComponent<Sharer>(); });
    bare.loadSceneNow("S");
    log::Capture log;
    alone->ShareScreenshotWithText(nullptr);
    bare.runFor(0.2, kFrame);
    EXPECT_TRUE(shared.empty());
    EXPECT_EQ(bare.pendingRoutineCount(), 0u) << "no routine left polling for a file that never comes";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "nothing draws pictures"));
}

// The clock is fixed so that the file name is known in advance. The expected path comes from the
// same function and instant, so the test holds in any time zone.
TEST_F(SharingTest, ACaptureIsSavedUnderItsTimeStampAndSharedWithTheSampleTexts) {
    sharer->clock = [] { return std::time_t(1700000000); };
    const fs::path path = file(Sharer::TimeStampedName(1700000000, "screenshot.png"));
    sharer->Screenshot();
    engine.frame(kFrame);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].content.file, path);
    EXPECT_EQ(shared[0].content.subject, "Subject goes here");
    EXPECT_EQ(shared[0].content.text, "Hello world!");
    EXPECT_EQ(decoded(*shared[0].fileBytes).GetPixel32(2, 1), knownPixel(2, 1, 1));

    // A second capture in the same second has the same name and replaces the first.
    sharer->Screenshot();
    engine.frame(kFrame);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1].content.file, path);
    EXPECT_EQ(decoded(*shared[1].fileBytes).GetPixel32(2, 1), knownPixel(2, 1, 2));
    size_t pictures = 0;
    // Each comparison adds 0 or 1, so this counts the .png entries. One entry after two shares
    // means the second capture took the first one's place.
    for (const auto& e : fs::directory_iterator(data.path())) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u);
}

// The time zone belongs to the whole process, so it is set to UTC for the checks and put back
// afterwards. The old value is copied into a string because setenv may invalidate the pointer from
// getenv.
TEST_F(SharingTest, TimeStampsReadDayMonthYearThenTheTimeInLocalTime) {
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Day 5 and month 3 differ and both need a leading zero, so a swapped order or a missing zero
    // would show.
    EXPECT_EQ(Sharer::TimeStampedName(1709622489, "shot.png"), "05-03-2024_07:08:09_shot.png");
    // 1703980800 is midnight at the start of 31 December 2023 in UTC, so one second less is the
    // last second of the 30th.
    EXPECT_EQ(Sharer::TimeStampedName(1703980800 - 1, "s.png"), "30-12-2023_23:59:59_s.png");
    // A variable that was not set is removed again, not set to an empty string, which would be a
    // different state.
    if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

// Only the last extension counts, so notes.png.txt stays. The empty folder named folder.png is
// there because a removal that goes by name alone would delete it too.
TEST_F(SharingTest, ClearingRemovesEveryPngDirectlyInTheDataFolderAndNothingElse) {
    write("screenshot.png", "with text");
    write("05-03-2024_07:08:09_screenshot.png", "capture");
    write("other.png", "any other picture");
    write("prefs.sqlite", "the store");
    write("notes.png.txt", "not a picture");
    fs::create_directories(file("sub"));
    write("sub/kept.png", "in a subfolder");
    fs::create_directories(file("folder.png"));

    sharer->Clear_SavedScreenShots();
    EXPECT_FALSE(fs::exists(file("screenshot.png")));
    EXPECT_FALSE(fs::exists(file("05-03-2024_07:08:09_screenshot.png")));
    EXPECT_FALSE(fs::exists(file("other.png")));
    EXPECT_TRUE(fs::exists(file("prefs.sqlite")));
    EXPECT_TRUE(fs::exists(file("notes.png.txt")));
    EXPECT_TRUE(fs::exists(file("sub/kept.png")));
    EXPECT_TRUE(fs::is_directory(file("folder.png")));
}
