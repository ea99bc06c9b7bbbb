#pragma once
// The window's drawing: every frame is drawn into the window's back buffer at
// the engine's drawing step and shown by present(). Pixel reads take the frame
// from the back buffer, so a capture at the end of the frame is what the player
// sees. Shared with the engine, which may outlive the window: once closed it
// draws and reads nothing.
#include <SDL.h>

#include <memory>

#include "platform/render/render_backend.h"
#include "platform/render/letterbox.h"
#include "platform/backend/sdl/painter.h"

namespace pal::sdl {

class WindowPictures : public RenderBackend {
public:
    explicit WindowPictures(SDL_Renderer* renderer) : renderer_(renderer), painter_(std::make_unique<Painter>(renderer)) {}
    ~WindowPictures() override { close(); }
    WindowPictures(const WindowPictures&) = delete;
    WindowPictures& operator=(const WindowPictures&) = delete;

    void setArea(const Letterbox& area) { area_ = area; }
    void drawFrame(Engine& engine) override;
    bool readPixels(Engine& engine, Texture2D& out) override;
    // Drawn into the back buffer and read back; the frame drawn next covers it.
    bool drawWorldPicture(Engine& engine, Texture2D& out) override;
    std::optional<TextMeasure> measureText(const TextRun& run) override { return measureRun(sizes_, run); }
    void present();
    // The renderer lost its target textures' contents (or its device).
    void targetsLost() {
        if (painter_) painter_->targetsLost();
    }
    // Frees the textures and the renderer; the window goes on its own.
    void close();

private:
    SDL_Rect rect() const { return {area_.x, area_.y, area_.width, area_.height}; }
    bool readArea(Texture2D& out);

    SDL_Renderer* renderer_;
    std::unique_ptr<Painter> painter_;
    TextSizes sizes_;
    Letterbox area_;
    bool drawn_ = false;      // a frame is in the back buffer
    bool presented_ = false;  // and has been shown since: the back buffer is no longer it
};

}  // namespace pal::sdl
