/*
 * Collects the plain rectangles drawn into a picture and finds the largest one that ends up
 * practically opaque. For each run, add checks that its two triangles form an upright box of one
 * alpha, then stores the whole pixels inside the clip with the share of background left visible.
 * Afterwards largest multiplies those shares for the layers that contain a candidate. Whatever add
 * turns away is simply not counted, which can make the answer smaller but never too opaque.
 */
#include "platform/backend/sdl/solid_area.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pal::sdl {
namespace {

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void SolidArea::add(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, const BlendRun& run,
                    const SDL_Rect& clip) {
    // A box's middle: two triangles on its four corners that share a diagonal.
    if (run.count != 6) return;
    const SDL_Vertex* c[6];
    for (int k = 0; k < 6; ++k) c[k] = &vertices[size_t(indices[size_t(run.first + k)])];
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SDL_Vertex* v : c) {
        if (v->color.a != c[0]->color.a) return;
        x0 = std::min(x0, v->position.x);
        y0 = std::min(y0, v->position.y);
        x1 = std::max(x1, v->position.x);
        y1 = std::max(y1, v->position.y);
    }
    if (c[0]->color.a == 0 || !(x1 > x0) || !(y1 > y0)) return;
    // Each triangle as the set of the box's corners it stands on (bit x + 2y).
    unsigned sets[2] = {0, 0};
    for (int k = 0; k < 6; ++k) {
        const SDL_FPoint p = c[k]->position;
        const bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
        if (!(left || right) || !(top || bottom)) return;
        // A triangle on the top left, top right and bottom left corners sets bits 0, 1 and 2,
        // giving 0b0111.
        sets[k / 3] |= 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    // Triangles 0b0111 and 0b1110 share 0b0110, one diagonal, so they fill the box. Sharing a side
    // instead would leave part of it uncovered.
    const unsigned shared = sets[0] & sets[1];
    const bool diagonal = shared == 0b1001u || shared == 0b0110u;
    if (std::popcount(sets[0]) != 3 || std::popcount(sets[1]) != 3 || !diagonal) return;
    // Only the pixels it covers whole.
    const int left = int(std::ceil(x0)), top = int(std::ceil(y0));
    // From x 10.3 to 20.7 this keeps columns 11 to 19: left is 11 and the width 20 - 11 = 9.
    const SDL_Rect whole{left, top, int(std::floor(x1)) - left, int(std::floor(y1)) - top};
    SDL_Rect rect;
    if (whole.w <= 0 || whole.h <= 0 || !SDL_IntersectRect(&whole, &clip, &rect)) return;
    layers_.push_back({rect, 1.0f - float(c[0]->color.a) / 255.0f});
}

SDL_Rect SolidArea::largest() const {
    SDL_Rect best{0, 0, 0, 0};
    for (const Layer& candidate : layers_) {
        if (long(candidate.rect.w) * candidate.rect.h <= long(best.w) * best.h) continue;
        float seen = 1.0f;
        // A candidate contains itself, so its own layer counts. Two equal rectangles of alpha 240
        // leave (15/255)² ≈ 0.0035, under the limit of about 0.0039, though one alone leaves
        // 0.059.
        for (const Layer& over : layers_)
            if (contains(over.rect, candidate.rect)) seen *= over.seenThrough;
        if (seen <= kMostSeenThrough) best = candidate.rect;
    }
    return best;
}

}  // namespace pal::sdl
