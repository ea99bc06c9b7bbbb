#include "platform/backend/sdl/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/app/screen.h"
#include "platform/draw/cooked_sprites.h"
#include "platform/render/text_block.h"

namespace pal::sdl {
namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

TextAlign columnOf(TextAnchor a) {
    const int column = int(a) % 3;
    return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

}  // namespace

std::optional<TextMeasure> measureRun(TextSizes& sizes, const TextRun& run) {
    const float width = glm::length(run.corners[3] - run.corners[0]);
    if (width <= 0) return std::nullopt;
    const auto set = sizes.get(run.text, run.bold, int(std::lround(run.pixelSize)), int(std::floor(width)), columnOf(run.alignment));
    if (!set || set->ink.z <= 0 || set->ink.w <= 0) return std::nullopt;
    return TextMeasure{glm::vec2(set->block), glm::vec2(set->ink.x, set->ink.y), glm::vec2(set->ink.z, set->ink.w),
                       set->missingGlyphs};
}

void Painter::paint(const FramePicture& frame, const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const int screenW = Screen::width(), screenH = Screen::height();
    const bool drawable = area.w > 0 && area.h > 0 && screenW > 0 && screenH > 0;
    const SDL_Color bg = toSdl(frame.background);
    // Black bars beside the drawing area; when it fills the target, one clear
    // in the background colour instead of a clear and a second full pass.
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    const bool whole = drawable && area.x <= 0 && area.y <= 0 && area.x + area.w >= targetW && area.y + area.h >= targetH;
    if (whole)
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    else
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!drawable) return;
    if (!whole) {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &area);
    }

    const Mapping map{float(area.x), float(area.y), float(area.w) / float(screenW), float(area.h) / float(screenH),
                      float(screenH)};
    // The UI's drawn pixels per reference pixel; the world is drawn no larger.
    spriteScale_ = cooked::spriteScaleFor(Screen::referenceScale() * map.sx);
    atlas_.setPageSide(512 * spriteScale_);
    // The world and the UI stay inside the drawing area, off the bars beside it.
    setClip(area);
    for (const Mesh& mesh : frame.world) drawMesh(mesh, map);
    const std::span<const UiPiece> ui(frame.ui);
    for (std::size_t i = 0; i < ui.size();) {
        std::size_t end = i + 1;
        if (ui[i].cache && cache_.available())
            while (end < ui.size() && ui[end].cache == ui[i].cache) ++end;
        if (end - i > 1)
            drawCached(ui.subspan(i, end - i), area, map);
        else
            drawPiece(ui[i], area, map);
        i = end;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_.sweep();
    texts_.endFrame();
    cache_.endFrame();
}

void Painter::drawPiece(const UiPiece& piece, const SDL_Rect& area, const Mapping& map) {
    clipTo(area, piece.clip, map);
    if (piece.text)
        drawText(*piece.text, map);
    else
        drawMesh(piece.mesh, map);
}

void Painter::drawCached(std::span<const UiPiece> pieces, const SDL_Rect& area, const Mapping& map) {
    const std::uintptr_t id = pieces.front().cache;
    const PieceCache::Plan plan = cache_.plan(id, pieces, area);
    std::size_t from = 0;
    if (plan.redraw && cache_.beginRedraw(id, area)) {
        // The picture is the drawing area's own pixels, from its top left.
        const SDL_Rect local{0, 0, area.w, area.h};
        const Mapping there{0, 0, map.sx, map.sy, map.screenHeight};
        tracking_ = true;
        reachedLo_ = {INFINITY, INFINITY};
        reachedHi_ = {-INFINITY, -INFINITY};
        for (std::size_t k = 0; k < plan.cached; ++k) drawPiece(pieces[k], local, there);
        tracking_ = false;
        SDL_Rect covered{};
        if (reachedHi_.x > reachedLo_.x && reachedHi_.y > reachedLo_.y) {
            const SDL_Rect reached{int(std::floor(reachedLo_.x)), int(std::floor(reachedLo_.y)),
                                   int(std::ceil(reachedHi_.x)) - int(std::floor(reachedLo_.x)),
                                   int(std::ceil(reachedHi_.y)) - int(std::floor(reachedLo_.y))};
            if (!SDL_IntersectRect(&reached, &local, &covered)) covered = {};
        }
        cache_.endRedraw(id, covered);
    } else if (plan.redraw) {
        for (const UiPiece& piece : pieces) drawPiece(piece, area, map);
        return;
    }
    if (plan.cached > 0) {
        setClip(area);
        cache_.drawPicture(id, area);
        from = plan.cached;
    }
    for (const UiPiece& piece : pieces.subspan(from)) drawPiece(piece, area, map);
}

RoundShapes Painter::shapesFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return RoundShapes::Meshes;
    return RoundShapes::Pictures;
}

void Painter::clipTo(const SDL_Rect& area, const std::optional<Rect>& clip, const Mapping& map) {
    if (!clip) {
        setClip(area);
        return;
    }
    const SDL_FPoint a = map(clip->min), b = map(clip->max());
    const SDL_Rect box{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                       int(std::ceil(std::abs(b.x - a.x))), int(std::ceil(std::abs(b.y - a.y)))};
    SDL_Rect both;
    if (!SDL_IntersectRect(&area, &box, &both)) both = {area.x, area.y, 0, 0};
    // An empty clip rectangle would mean "no clip" to SDL; a one-pixel box off
    // the drawing area hides everything instead.
    if (both.w == 0 || both.h == 0) both = {-2, -2, 1, 1};
    setClip(both);
}

void Painter::setClip(const SDL_Rect& clip) {
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::drawMesh(const Mesh& mesh, const Mapping& map) {
    if (mesh.empty()) return;
    PictureSpot spot;
    if (mesh.sprite && !(spot = sprites_.get(mesh.sprite, spriteScale_)).texture) return;
    submit(mesh, spot, map);
}

void Painter::submit(const Mesh& mesh, const PictureSpot& spot, const Mapping& map) {
    vertices_.clear();
    SDL_FPoint lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vertex& v : mesh.vertices) {
        // Texture coordinates from the picture's own to its place on a page.
        vertices_.push_back({map(v.position), toSdl(v.color),
                             {spot.uv.x + v.uv.x * spot.uv.w, spot.uv.y + v.uv.y * spot.uv.h}});
        const SDL_FPoint p = vertices_.back().position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A mesh shrunk to a point or a line (a control scaled to nothing in a
    // tween) covers no pixel, nor does one wholly outside the clip (the
    // stars of a sky drawn past the sides of a narrow view): neither is worth
    // a draw.
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
    if (!(hi.x > float(clip_.x) && lo.x < float(clip_.x + clip_.w) && hi.y > float(clip_.y) &&
          lo.y < float(clip_.y + clip_.h)))
        return;
    if (tracking_) {
        reachedLo_ = {std::min(reachedLo_.x, lo.x), std::min(reachedLo_.y, lo.y)};
        reachedHi_ = {std::max(reachedHi_.x, hi.x), std::max(reachedHi_.y, hi.y)};
    }
    // A textured mesh blends by its texture's mode.
    if (spot.texture) {
        draw(spot.texture, mesh.indices, {0, int(mesh.indices.size()), false});
        return;
    }
    for (const BlendRun& run : blendRuns(vertices_, mesh.indices)) {
        SDL_SetRenderDrawBlendMode(renderer_, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        draw(nullptr, mesh.indices, run);
    }
}

void Painter::draw(SDL_Texture* texture, const std::vector<int>& indices, const BlendRun& run) {
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices.data() + run.first, run.count);
}

void Painter::drawText(const TextRun& run, const Mapping& map) {
    const glm::vec2 box = textBoxSize(run);
    if (box.x <= 0 || box.y <= 0) return;
    const int pixels = int(std::lround(run.pixelSize * map.sy));
    const auto set = texts_.get(run.text, run.bold, pixels, int(std::floor(box.x * map.sx)), columnOf(run.alignment));
    // The text block's size back in screen pixels.
    const glm::vec2 block{float(set.width) / map.sx, float(set.height) / map.sy};
    if (!set.glyphs.empty()) {
        // Each glyph a slice of the block's quad, over its part of the block.
        const Mesh whole = textBlockQuad(run, block);
        for (const GlyphQuad& g : set.glyphs) {
            Mesh slice = whole;
            const float from = float(g.x) / float(set.width), to = float(g.x + g.width) / float(set.width);
            const float down = float(g.height) / float(set.height);
            // The quad's corners: top left, top right, bottom right, bottom left.
            const glm::vec2 tl = whole.vertices[0].position, tr = whole.vertices[1].position,
                            bl = whole.vertices[3].position;
            const glm::vec2 across = tr - tl, along = (bl - tl) * down;
            slice.vertices[0].position = tl + across * from;
            slice.vertices[1].position = tl + across * to;
            slice.vertices[2].position = tl + across * to + along;
            slice.vertices[3].position = tl + across * from + along;
            submit(slice, g.spot, map);
        }
        return;
    }
    if (!set.spot.texture) return;
    submit(textBlockQuad(run, block), set.spot, map);
}

}  // namespace pal::sdl
