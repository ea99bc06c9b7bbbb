#pragma once
// Where a picture drawn into a target cleared to nothing came out opaque, or
// so nearly that drawing it there without blending changes no pixel by more
// than a step of 255. Blending "over" only ever adds to a pixel's alpha, so
// the plain-colour rectangles drawn into the picture (a panel's middle, in
// one or more translucent layers) bound it from below whatever else is drawn
// over them: a pixel under rectangles of alphas a1, a2, ... is at least
// 1 - (1 - a1)(1 - a2)... opaque. Copying such a pixel instead of blending
// it spares the renderer reading what lies under it, and a software GL
// drops what was drawn before under a tile covered by an opaque draw.
#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/blend_runs.h"

namespace pal::sdl {

// What is left of what lies under a pixel at most: one step of 255.
inline constexpr float kMostSeenThrough = 1.0f / 255.0f;

class SolidArea {
public:
    // A plain-colour run drawn into the picture (positions in its pixels),
    // clipped to `clip`; only an upright rectangle of one alpha is counted.
    void add(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, const BlendRun& run,
             const SDL_Rect& clip);
    // The largest of the counted rectangles that the layers over it make
    // opaque to within kMostSeenThrough, in whole pixels; empty when none is.
    SDL_Rect largest() const;

private:
    struct Layer {
        SDL_Rect rect;
        float seenThrough;  // 1 - alpha
    };
    std::vector<Layer> layers_;
};

}  // namespace pal::sdl
