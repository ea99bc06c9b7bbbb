/*
 * Checks that a capture can be made and queues it with the current engine's rendering service.
 * When it refuses, the callback runs with false before the call returns; otherwise it is handed on
 * with the request.
 */
#include "platform/app/screen_capture.h"

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/render/render_backend.h"

namespace pal {

std::filesystem::path ScreenCapture::pathFor(const std::string& fileName) {
    const std::filesystem::path p(fileName);
    return p.is_absolute() ? p : app::dataPath() / p;
}

void ScreenCapture::CaptureScreenshot(const std::string& fileName, Done done) {
    if (fileName.empty()) {
        log::warning("CaptureScreenshot: no file name given");
        if (done) done(false);
        return;
    }
    Engine* engine = Engine::currentOrNull();
    Rendering* rendering = engine ? engine->findService<Rendering>() : nullptr;
    if (!rendering || !rendering->backend()) {
        log::warning("CaptureScreenshot(" + fileName + "): nothing draws pictures in this run");
        if (done) done(false);
        return;
    }
    // The path is worked out now, so a later change of the data folder does not move this capture.
    // The callback is moved away and must not be called here afterwards.
    rendering->requestCapture(pathFor(fileName), std::move(done));
}

}  // namespace pal
