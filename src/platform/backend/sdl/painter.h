#pragma once
// Draws a frame picture with an SDL renderer: the window's and the off-screen
// one for headless pictures use this same code, so both show the same thing.
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/render/frame_picture.h"
#include "platform/backend/sdl/blend_runs.h"
#include "platform/backend/sdl/piece_cache.h"
#include "platform/backend/sdl/sprite_textures.h"
#include "platform/backend/sdl/text_textures.h"

namespace pal::sdl {

// How a run is set, in screen pixels, as paint() sets it at one target pixel
// per screen pixel; nothing when it cannot be set or draws no ink.
std::optional<TextMeasure> measureRun(TextSizes& sizes, const TextRun& run);

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer)
        : renderer_(renderer),
          roundShapes_(shapesFor(renderer)),
          atlas_(renderer),
          sprites_(renderer, atlas_),
          texts_(renderer, atlas_),
          cache_(renderer) {}

    // Clears the whole target to black and draws `frame` into `area`, the part
    // of the target that shows pal::Screen.
    void paint(const FramePicture& frame, const SDL_Rect& area);
    // How this renderer wants round shapes: SDL's software renderer as meshes.
    RoundShapes roundShapes() const { return roundShapes_; }
    // The renderer lost what its target textures held (or its device): the
    // pictures of standing pieces are drawn again.
    void targetsLost() { cache_.lost(); }
    PieceCache::Counts cacheCounts() const { return cache_.counts(); }

private:
    // From pal::Screen pixels (origin bottom left, y up) to target pixels.
    struct Mapping {
        float x0, y0, sx, sy, screenHeight;
        SDL_FPoint operator()(glm::vec2 p) const { return {x0 + p.x * sx, y0 + (screenHeight - p.y) * sy}; }
    };
    void drawPiece(const UiPiece& piece, const SDL_Rect& area, const Mapping& map);
    // The pieces of one DrawCache, from its picture where they stand still.
    void drawCached(std::span<const UiPiece> pieces, const SDL_Rect& area, const Mapping& map);
    void drawMesh(const Mesh& mesh, const Mapping& map);
    void drawText(const TextRun& run, const Mapping& map);
    void submit(const Mesh& mesh, const PictureSpot& spot, const Mapping& map);
    // One run of a mesh whose vertices are in vertices_.
    void draw(SDL_Texture* texture, const std::vector<int>& indices, const BlendRun& run);
    static RoundShapes shapesFor(SDL_Renderer* renderer);
    void clipTo(const SDL_Rect& area, const std::optional<Rect>& clip, const Mapping& map);
    // Sets the renderer's clip, kept in clip_: target pixels outside it are not drawn.
    void setClip(const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    RoundShapes roundShapes_;
    PictureAtlas atlas_;  // before the sprites and texts that place pictures on it
    SpriteTextures sprites_;
    TextTextures texts_;
    int spriteScale_ = 1;  // which cooked pictures suit the drawing area
    PieceCache cache_;
    std::vector<SDL_Vertex> vertices_;  // reused from mesh to mesh
    SDL_Rect clip_{};                   // the renderer's clip, as last set
    // While a picture is drawn: the target pixels its meshes reached.
    bool tracking_ = false;
    SDL_FPoint reachedLo_{}, reachedHi_{};
};

}  // namespace pal::sdl
