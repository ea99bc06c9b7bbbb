/*
 * Brings a picture to the share sheet by two routes that both write a file, wait in a coroutine
 * until it exists and end in share. ShareScreenshotWithText reuses one file name, so it must
 * delete the old file before the wait begins. Screenshot reads the pixels itself after the frame
 * and saves them under a time-stamped name. Failures to write and the sheet's own report reach the
 * player through showOnToast.
 */
#include "Scripts/Test.h"

#include <filesystem>
#include <system_error>

#include "Scripts/LevelSounds.h"
#include "Scripts/PanelOperations.h"
#include "Scripts/ShareReport.h"
#include "shared/settings.h"
#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/app/screen.h"
#include "platform/app/screen_capture.h"
#include "platform/core/log.h"
#include "platform/i18n/tr.h"
#include "platform/services/services.h"

namespace {
namespace fs = std::filesystem;

// The capture is written at the end of a frame; the routines look for it this often.
constexpr float kPollSeconds = 0.05f;

bool fileExists(const std::string& path) {
    // The error_code form does not throw; a failed lookup counts as not there, so a waiting
    // routine simply looks again.
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string inDataFolder(const std::string& name) { return (pal::app::dataPath() / name).string(); }
}  // namespace

std::string Test::TimeStampedName(std::time_t when, const std::string& name) {
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp takes 19 characters and a terminator for a four-digit year. Its finest unit is the
    // second, so two captures within one second get the same name.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d-%m-%Y_%H:%M:%S", &local);
    return std::string(stamp) + "_" + name;
}

void Test::ShareScreenshotWithText(const pal::Texture2D* texture) {
    level_sounds::button();
    url = game::settings::storeWebPage(pal::app::kPackageIdentifier);
    const std::string path = inDataFolder(ScreenshotName);
    std::error_code ec;
    // delayedShare takes the file's existence as the sign that the new picture is ready. A file
    // that was not there to begin with is no error: ec stays clear.
    fs::remove(path, ec);
    if (ec) {
        // Going on could share the old picture.
        shareFailed("cannot replace " + path + ": " + ec.message());
        return;
    }
    // Shared ownership, because the capture callback and the coroutine both use the flag after
    // this method has returned. With a given texture it stays false, and the file is already in
    // place when the wait starts.
    auto failed = std::make_shared<bool>(false);
    if (!texture) {
        pal::ScreenCapture::CaptureScreenshot(ScreenshotName, [failed](bool written) { *failed = !written; });
    } else {
        const auto png = texture->EncodeToPNG();
        if (png.empty() || !pal::files::writeAtomically(path, png)) {
            shareFailed("cannot write the picture to share at " + path);
            return;
        }
    }
    StartCoroutine(delayedShare(path, std::move(failed)));
}

void Test::shareFailed(const std::string& why) {
    pal::log::warning(why);
    showOnToast(pal::tr(kShareFailed));
}

void Test::showOnToast(const std::string& message) {
    if (toast && !message.empty()) StartCoroutine(PanelOperations<Test>::genericToast(toast, message));
}

void Test::share(const pal::ShareContent& content) {
    // The report can come after this component is gone, so the callback holds a handle and drops
    // the report when it is empty.
    pal::services::shareSheet().share(content, [self = pal::Handle<Test>(this)](const pal::ShareResult& result) {
        if (Test* t = self.get()) t->showOnToast(share_report::messageFor(result, pal::tr(kShareFailed)));
    });
}

// Both parameters are taken by value: the coroutine keeps its own copies while suspended, when the
// caller's locals no longer exist.
pal::Routine Test::delayedShare(std::string screenShotPath, CaptureFailed failed) {
    while (!fileExists(screenShotPath)) {
        // Without this check a capture that failed would leave the loop polling for a file that
        // never comes.
        if (*failed) {
            shareFailed("cannot write the screen capture to share at " + screenShotPath);
            co_return;
        }
        co_await pal::WaitForSeconds{kPollSeconds};
    }
    share({screenShotPath, pal::app::kProductName,
           pal::tr("You've got to jump off cliffs and build your wings on the way down.") + "\n" + url + "\n"});
}

void Test::Screenshot() { StartCoroutine(GetScreenshot()); }

pal::Routine Test::GetScreenshot() {
    co_await pal::EndOfFrame{};
    const int width = pal::Screen::width();
    const int height = pal::Screen::height();
    pal::Texture2D screen(width, height);
    screen.ReadPixels({0, 0, float(width), float(height)}, 0, 0);
    Save_Screenshot(screen);
}

void Test::Save_Screenshot(const pal::Texture2D& screenshot) {
    const std::string path = inDataFolder(TimeStampedName(clock(), ScreenshotName));
    const auto png = screenshot.EncodeToPNG();
    if (png.empty() || !pal::files::writeAtomically(path, png)) {
        shareFailed("cannot write the screen capture to share at " + path);
        return;
    }
    StartCoroutine(DelayedShare_Image(path));
}

// Started only after the write succeeded, so this wait needs no failure flag.
pal::Routine Test::DelayedShare_Image(std::string screenShotPath) {
    while (!fileExists(screenShotPath)) co_await pal::WaitForSeconds{kPollSeconds};
    shareSavedCapture(screenShotPath);
}

void Test::shareSavedCapture(const std::string& screenShotPath) {
    share({screenShotPath, "Subject goes here", "Hello world!"});
}

void Test::Clear_SavedScreenShots() {
    std::error_code ec;
    fs::directory_iterator it(pal::app::dataPath(), ec), end;
    // An error in the listing ends the loop and is logged once below; an error on a single file
    // goes into fileError and does not stop the rest.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        // The comparison is case-sensitive, so a file ending in ".PNG" is kept.
        if (it->path().extension() != ".png" || !it->is_regular_file(fileError)) continue;
        // remove also returns false when the file has already gone; only a real error is logged.
        if (!fs::remove(it->path(), fileError) && fileError)
            pal::log::warning("cannot delete " + it->path().string() + ": " + fileError.message());
    }
    if (ec) pal::log::warning("cannot list " + pal::app::dataPath().string() + ": " + ec.message());
}
