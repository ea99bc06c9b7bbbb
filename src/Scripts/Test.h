#pragma once
// Screenshot sharing. Two ways: share a given picture, or a fresh capture of
// the screen, with the game's title and a line with its store page; or capture
// the screen into a time-stamped file and share that with the sample texts.
// A third operation deletes the saved pictures. UI controls call these; no
// code does.
//
// Every picture lives directly in the data folder. A file is always written
// beside its place and renamed into it, so a sharing routine that finds the
// file never finds half of it. A picture that cannot be written (a read-only
// folder, a full disk) is logged and told to the player on the scene's toast;
// nothing is shared then and earlier pictures stay as they were. What the
// share sheet reports of a share is told there too: where the picture went,
// or that it could not be saved.
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/texture2d.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/i18n/tr.h"
#include "platform/services/share_sheet.h"

class Test : public pal::Component {
public:
    // The shared picture's file name, and the end of each time-stamped name.
    std::string ScreenshotName = "screenshot.png";
    // The clock of the time stamps; tests set it to make two captures share a second.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    // The scene's toast strip, where a share tells the player what became of it.
    pal::ObjectRef toast;
    static constexpr const char* kShareFailed = N_("The picture could not be saved.");

    // Shares `texture` (or, with none, a capture of this frame) as ScreenshotName.
    void ShareScreenshotWithText(const pal::Texture2D* texture);
    // Starts GetScreenshot.
    void Screenshot();
    // Waits for the frame to be drawn, reads the screen, saves and shares it.
    pal::Routine GetScreenshot();
    // Deletes every PNG directly in the data folder.
    void Clear_SavedScreenShots();

    // "dd-MM-yyyy_HH:mm:ss_" + name, in local time.
    static std::string TimeStampedName(std::time_t when, const std::string& name);

private:
    // Set when the screen capture reports that its file could not be written.
    using CaptureFailed = std::shared_ptr<bool>;

    pal::Routine delayedShare(std::string screenShotPath, CaptureFailed failed);
    // Logs `why` and shows the failure toast.
    void shareFailed(const std::string& why);
    // Hands the picture to the share sheet; its report goes on the toast.
    void share(const pal::ShareContent& content);
    void showOnToast(const std::string& message);
    pal::Routine DelayedShare_Image(std::string screenShotPath);
    void Save_Screenshot(const pal::Texture2D& screenshot);
    void shareSavedCapture(const std::string& screenShotPath);

    std::string url;
};
