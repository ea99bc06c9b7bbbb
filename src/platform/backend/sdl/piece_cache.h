#pragma once
// Pictures of UI pieces that stand still. For the pieces of one DrawCache in
// a frame, the longest run from the first that is the same as in the frame
// before is drawn once into a target texture the size of the drawing area
// (premultiplied: translucent pieces blend into it as they would onto the
// screen) and from then on drawn as one quad over the part the pieces
// covered, while they stay the same; the pieces after it are drawn as usual.
// A change of any piece in the picture, of the drawing area, or the loss of
// the renderer's targets draws it again. Needs target textures and a custom
// blend mode: SDL's software renderer has no cache.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/render/ui_pieces.h"

namespace pal::sdl {

class PieceCache {
public:
    explicit PieceCache(SDL_Renderer* renderer);
    ~PieceCache();
    PieceCache(const PieceCache&) = delete;
    PieceCache& operator=(const PieceCache&) = delete;

    bool available() const { return available_; }

    struct Plan {
        std::size_t cached = 0;  // the pieces from the first that come from the picture
        bool redraw = false;     // and the picture must be drawn again first
    };
    // What to do with the pieces of cache `id` this frame in `area`.
    Plan plan(std::uintptr_t id, std::span<const UiPiece> pieces, const SDL_Rect& area);
    // Points the renderer at cache `id`'s picture, cleared to nothing; the
    // caller draws plan().cached pieces into it in its area's own pixels.
    bool beginRedraw(std::uintptr_t id, const SDL_Rect& area);
    // Back to the window; `covered` (the picture's pixels) is what the pieces drew on.
    void endRedraw(std::uintptr_t id, const SDL_Rect& covered);
    // Draws the picture of cache `id` onto the drawing area.
    void drawPicture(std::uintptr_t id, const SDL_Rect& area);
    // Lets go of pictures that were not drawn this frame.
    void endFrame();
    // The renderer lost its targets' contents (or its device): nothing kept is used again.
    void lost();

    // Pieces drawn into a picture and pieces drawn from one, since the start.
    struct Counts {
        long redrawn = 0;
        long fromPicture = 0;
    };
    Counts counts() const { return counts_; }

private:
    struct Entry {
        std::vector<std::uint64_t> last;  // the pieces' fingerprints in the frame before
        std::vector<std::uint64_t> held;  // those of the pieces in the picture
        SDL_Rect area{};
        SDL_Rect covered{};
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool blank = false;  // the pieces in the picture reached no pixel: no texture is kept
        bool seen = false;   // drawn this frame
    };
    void release(Entry& e);
    void forgetClip();

    SDL_Renderer* renderer_;
    bool available_ = false;
    SDL_BlendMode premultiplied_{};
    std::map<std::uintptr_t, Entry> entries_;
    Counts counts_;
};

}  // namespace pal::sdl
