/*
 * Queues requests for pictures and serves them at fixed steps of the frame. World pictures are
 * drawn at the Draw step, ahead of the screen's frame; captures wait for FrameEnd, when that frame
 * can be read back. One drawing or one read-back answers all the requests waiting in its queue.
 */
#include "platform/render/render_backend.h"

#include "platform/app/files.h"
#include "platform/app/texture2d.h"
#include "platform/core/log.h"

namespace pal {

void Rendering::install(Engine& engine, std::shared_ptr<RenderBackend> backend) {
    engine.ensureService<Rendering>().backend_ = std::move(backend);
}

RenderBackend* Rendering::backendOf(const Engine& engine) {
    const Rendering* r = engine.findService<Rendering>();
    return r ? r->backend() : nullptr;
}

void Rendering::requestWorldPicture(Engine& engine, std::function<void(const Texture2D* picture)> done) {
    Rendering* r = engine.findService<Rendering>();
    if (!r || !r->backend_) {
        log::warning("no picture of the world: nothing is drawn");
        return done(nullptr);
    }
    r->worldPictures_.push_back(std::move(done));
}

void Rendering::drawWorldPictures(Engine& engine) {
    // The queue is emptied before any callback runs, so a callback may ask for another picture: it
    // joins the next Draw step instead of changing the list being walked.
    const auto requests = std::move(worldPictures_);
    worldPictures_.clear();
    Texture2D picture;
    const bool drawn = backend_->drawWorldPicture(engine, picture);
    if (!drawn) log::warning("the back-end could not draw a picture of the world");
    // `picture` is local to this call, so a callback must copy what it wants to keep.
    for (const auto& done : requests) done(drawn ? &picture : nullptr);
}

void Rendering::phase(Phase p) {
    if (!backend_) return;
    // World pictures come first because drawFrame then draws the screen's frame over them.
    if (p == Phase::Draw && !worldPictures_.empty()) drawWorldPictures(Engine::current());
    if (p == Phase::Draw) backend_->drawFrame(Engine::current());
    if (p == Phase::FrameEnd && !captures_.empty()) writeCaptures(Engine::current());
}

void Rendering::writeCaptures(Engine& engine) {
    const auto captures = std::move(captures_);
    captures_.clear();
    Texture2D frame;
    const bool drawn = backend_->readPixels(engine, frame);
    if (!drawn) log::warning("screen capture skipped: no frame has been drawn");
    // The frame is encoded once for all paths. An empty result, from a failed read or encoding,
    // makes each capture report false.
    const auto png = drawn ? frame.EncodeToPNG() : std::vector<unsigned char>{};
    for (const Capture& c : captures) {
        const bool written = !png.empty() && files::writeAtomically(c.path, png);
        if (written) log::info("screen captured to " + c.path.string());
        if (c.done) c.done(written);
    }
}

}  // namespace pal
