#include "platform/backend/sdl/window_pictures.h"

#include "platform/app/texture2d.h"
#include "platform/core/log.h"

namespace pal::sdl {

void WindowPictures::drawFrame(Engine& engine) {
    if (!renderer_) return;
    painter_->paint(composeFrame(engine, painter_->roundShapes()), rect());
    drawn_ = true;
    presented_ = false;
}

bool WindowPictures::readPixels(Engine& engine, Texture2D& out) {
    if (!renderer_ || !drawn_ || area_.width <= 0 || area_.height <= 0) return false;
    // After a present the back buffer holds nothing we can trust: draw the
    // world again as it stands, which is what the last frame showed.
    if (presented_) drawFrame(engine);
    return readArea(out);
}

bool WindowPictures::drawWorldPicture(Engine& engine, Texture2D& out) {
    if (!renderer_ || area_.width <= 0 || area_.height <= 0) return false;
    painter_->paint(composeFrame(engine, painter_->roundShapes(), FrameContent::WorldAlone), rect());
    // The back buffer holds this picture now, not the last frame.
    drawn_ = false;
    return readArea(out);
}

bool WindowPictures::readArea(Texture2D& out) {
    out = Texture2D(area_.width, area_.height);
    const SDL_Rect r = rect();
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), area_.width * 4) != 0) {
        log::warning(std::string("cannot read the window's pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

void WindowPictures::present() {
    if (!renderer_ || !drawn_) return;
    SDL_RenderPresent(renderer_);
    presented_ = true;
}

void WindowPictures::close() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

}  // namespace pal::sdl
