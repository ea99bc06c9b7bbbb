#pragma once
// Small pictures, sprites and texts, share a few large textures (pages), so
// that a frame of many of them draws with few changes of texture: under a
// software GL each change costs about as much as seventy small triangles.
// A picture is set into a page with its edge
// texels repeated once around it, so sampling at its border reads what a
// texture of its own would. When every page is full, the pages are emptied
// and the pictures still in use are placed again as they are asked for.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace pal::sdl {

// Where a picture is drawn from: a texture and the part of it that holds the
// picture, in texture coordinates (the whole texture for one of its own).
struct PictureSpot {
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    int generation = -1;  // of the atlas when placed on a page; -1 for a texture of its own
};

// Frees a texture of the spot's own (a place on a page needs nothing) and
// empties the spot.
void release(PictureSpot& spot);

class PictureAtlas {
public:
    static constexpr int kMaxPages = 4;

    explicit PictureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    // Sets `width` x `height` RGBA pixels (rows `pitch` bytes apart) into a
    // page; nothing when the picture is too large for one (more than half a
    // page high) or no page can be made.
    std::optional<PictureSpot> place(int width, int height, const std::uint8_t* rgba, int pitch);
    // The same for a surface of any pixel format (a set text, a glyph).
    std::optional<PictureSpot> place(SDL_Surface* surface);
    // Whether a picture placed on a page is still where it was put.
    bool holds(const PictureSpot& spot) const { return spot.generation >= 0 && spot.generation == generation_; }
    // Whether a picture was placed on a page that has been emptied since (a
    // texture of its own never is): it must be placed again.
    bool lost(const PictureSpot& spot) const { return spot.generation >= 0 && !holds(spot); }
    // Pages of `side` texels square from now on: the pictures of a drawing
    // area twice as large are twice as large. A new side empties the atlas.
    void setPageSide(int side);
    size_t pages() const { return pages_.size(); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // where the next picture goes
    };
    std::optional<SDL_Point> room(Page& page, int width, int height);
    bool addPage();
    static void empty(Page& page) { page = {page.texture}; }

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    int side_ = 512;
    int generation_ = 0;
    std::vector<std::uint8_t> scratch_;  // a picture with its repeated edge, for the upload
};

}  // namespace pal::sdl
