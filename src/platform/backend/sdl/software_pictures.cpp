/*
 * Renders a frame on demand into an off-screen surface and copies its pixels out. Both readPixels
 * and drawWorldPicture compose a frame and hand it to paintInto, which has ready match the
 * surface, renderer and painter to the screen's size, paints, and copies the rows. The three are
 * kept between calls and are made or freed together.
 */
#include "platform/backend/sdl/software_pictures.h"

#include <cstring>

#include "platform/app/screen.h"
#include "platform/app/texture2d.h"
#include "platform/core/log.h"

namespace pal::sdl {

SoftwarePictures::~SoftwarePictures() { release(); }

void SoftwarePictures::release() {
    painter_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it must go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool SoftwarePictures::ready(int width, int height) {
    // A set of the same size is reused; a change of either side rebuilds all three.
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        log::warning(std::string("cannot draw off-screen pictures: ") + SDL_GetError());
        // Frees a surface left without a renderer; otherwise the size test above would pass on the
        // next call with no painter to use.
        release();
        return false;
    }
    painter_ = std::make_unique<Painter>(renderer_);
    return true;
}

bool SoftwarePictures::readPixels(Engine& engine, Texture2D& out) {
    return framesDrawn_ && paintInto(composeFrame(engine, RoundShapes::Meshes), out);
}

bool SoftwarePictures::drawWorldPicture(Engine& engine, Texture2D& out) {
    return paintInto(composeFrame(engine, RoundShapes::Meshes, FrameContent::WorldAlone), out);
}

bool SoftwarePictures::paintInto(const FramePicture& frame, Texture2D& out) {
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0 || !ready(w, h)) return false;
    painter_->paint(frame, SDL_Rect{0, 0, w, h});
    // SDL may queue draw calls, and the surface is read directly below, so they must be carried
    // out first.
    SDL_RenderFlush(renderer_);
    out = Texture2D(w, h);
    // The surface holds RGBA bytes top row first, as the texture does; only the
    // row pitch may differ.
    SDL_LockSurface(surface_);
    const auto* src = static_cast<const unsigned char*>(surface_->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.pixels().data() + size_t(y) * size_t(w) * 4, src + size_t(y) * size_t(surface_->pitch), size_t(w) * 4);
    SDL_UnlockSurface(surface_);
    return true;
}

}  // namespace pal::sdl
