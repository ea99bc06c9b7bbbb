#pragma once
// Pictures without a display: the frame is drawn with SDL's software renderer
// into an RGBA surface of pal::Screen's size, only when a capture or a pixel
// read asks for it, so a headless run pays nothing for frames nobody looks at.
#include <SDL.h>

#include <memory>

#include "platform/render/render_backend.h"
#include "platform/backend/sdl/painter.h"

namespace pal::sdl {

class SoftwarePictures : public RenderBackend {
public:
    SoftwarePictures() = default;
    ~SoftwarePictures() override;
    SoftwarePictures(const SoftwarePictures&) = delete;
    SoftwarePictures& operator=(const SoftwarePictures&) = delete;

    void drawFrame(Engine&) override { framesDrawn_ = true; }
    bool readPixels(Engine& engine, Texture2D& out) override;
    bool drawWorldPicture(Engine& engine, Texture2D& out) override;
    std::optional<TextMeasure> measureText(const TextRun& run) override { return measureRun(sizes_, run); }

private:
    // A surface and renderer of the screen's current size; false when they cannot be made.
    bool ready(int width, int height);
    // Paints `frame` over the whole surface and copies it into `out`.
    bool paintInto(const FramePicture& frame, Texture2D& out);
    void release();

    bool framesDrawn_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    TextSizes sizes_;
};

}  // namespace pal::sdl
