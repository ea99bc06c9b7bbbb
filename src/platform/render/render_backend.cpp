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

void Rendering::phase(Phase p) {
    if (!backend_) return;
    if (p == Phase::Draw) backend_->drawFrame(Engine::current());
    if (p == Phase::FrameEnd && !captures_.empty()) writeCaptures(Engine::current());
}

void Rendering::writeCaptures(Engine& engine) {
    const auto paths = std::move(captures_);
    captures_.clear();
    Texture2D frame;
    if (!backend_->readPixels(engine, frame)) {
        log::warning("screen capture skipped: no frame has been drawn");
        return;
    }
    const auto png = frame.EncodeToPNG();
    if (png.empty()) return;
    for (const auto& path : paths)
        if (files::writeAtomically(path, png)) log::info("screen captured to " + path.string());
}

}  // namespace pal
