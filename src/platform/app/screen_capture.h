#pragma once
// Screen captures to PNG files. A capture asked for during a frame is taken at
// the end of that frame, after drawing, so it shows what the player saw; the
// file appears whole or not at all (written beside its place, then renamed).
// In a run that draws nothing it logs a warning and writes nothing.
#include <filesystem>
#include <functional>
#include <string>

namespace pal {

class ScreenCapture {
public:
    // Told whether the capture's file was written: at the end of the frame, or
    // at once when no capture can be taken.
    using Done = std::function<void(bool written)>;

    // A bare or relative name goes into the data folder; an absolute path is kept.
    static void CaptureScreenshot(const std::string& fileName, Done done = {});
    // Where a capture of `fileName` is written.
    static std::filesystem::path pathFor(const std::string& fileName);
};

}  // namespace pal
