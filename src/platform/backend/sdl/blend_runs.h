#pragma once
// How a plain-colour mesh is handed to the renderer: in runs of its triangles,
// in their order, each drawn opaque or blended. A filled shape is its opaque
// inside followed by a fading fringe; blending reads the target under every
// pixel, so a large inside is written opaque and only its fringe blended.
// Under a software GL a change of blend mode costs about what a large shape's
// blending saves, so a small opaque run is blended with its neighbours.
#include <SDL.h>

#include <vector>

namespace pal::sdl {

struct BlendRun {
    int first = 0;  // into the mesh's indices
    int count = 0;  // indices, three per triangle
    bool opaque = false;
    bool operator==(const BlendRun&) const = default;
};

// Opaque runs covering fewer target pixels than this are blended.
inline constexpr float kLeastOpaqueRunPixels = 128.0f * 128.0f * 4.0f;

// The runs of `indices` (three per triangle into `vertices`, whose positions
// are target pixels): a triangle is opaque when its three corners are. Drawn
// in turn they give the picture that blending every triangle gives.
std::vector<BlendRun> blendRuns(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                float leastOpaquePixels = kLeastOpaqueRunPixels);

}  // namespace pal::sdl
