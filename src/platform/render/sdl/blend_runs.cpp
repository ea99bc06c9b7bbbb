/*
 * Splits a triangle list into consecutive runs that are opaque or blended, keeping the drawing
 * order. A first pass groups neighbouring triangles and adds up their areas; a second turns opaque
 * runs that are too small into blended ones and joins equal neighbours.
 */
#include "platform/render/sdl/blend_runs.h"

#include <cmath>

namespace pal::sdl {

std::vector<BlendRun> blendRuns(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                float leastOpaquePixels) {
    std::vector<BlendRun> runs;
    std::vector<float> pixels;  // of each run
    // Rounds down to whole triangles: 8 indices give 6.
    const int n = int(indices.size()) / 3 * 3;
    for (int i = 0; i < n; i += 3) {
        const SDL_Vertex& a = vertices[size_t(indices[size_t(i)])];
        const SDL_Vertex& b = vertices[size_t(indices[size_t(i) + 1])];
        const SDL_Vertex& c = vertices[size_t(indices[size_t(i) + 2])];
        // Only vertex alpha is looked at here, so one corner below 255 makes the whole triangle
        // blended.
        const bool opaque = a.color.a == 255 && b.color.a == 255 && c.color.a == 255;
        const float area = 0.5f * std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                           (c.position.x - a.position.x) * (b.position.y - a.position.y));
        if (runs.empty() || runs.back().opaque != opaque) {
            runs.push_back({i, 0, opaque});
            pixels.push_back(0);
        }
        runs.back().count += 3;
        pixels.back() += area;
    }
    // Small opaque runs join the blended ones around them.
    std::vector<BlendRun> merged;
    for (size_t r = 0; r < runs.size(); ++r) {
        BlendRun run = runs[r];
        // With a least area of 1000, runs of opaque 50, blended 10 and opaque 5000 become one
        // blended run and one opaque run. Adding the counts suffices because neighbouring runs are
        // contiguous.
        run.opaque = run.opaque && pixels[r] >= leastOpaquePixels;
        if (!merged.empty() && merged.back().opaque == run.opaque)
            merged.back().count += run.count;
        else
            merged.push_back(run);
    }
    return merged;
}

}  // namespace pal::sdl
