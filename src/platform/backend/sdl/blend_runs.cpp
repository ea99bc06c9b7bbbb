#include "platform/backend/sdl/blend_runs.h"

#include <cmath>

namespace pal::sdl {

std::vector<BlendRun> blendRuns(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                float leastOpaquePixels) {
    std::vector<BlendRun> runs;
    BlendRun run;
    float pixels = 0;  // of `run`
    // A finished run joins the one before when both are drawn alike; a small
    // opaque run is drawn blended, with the blended runs around it.
    auto finish = [&] {
        run.opaque = run.opaque && pixels >= leastOpaquePixels;
        if (!runs.empty() && runs.back().opaque == run.opaque)
            runs.back().count += run.count;
        else if (run.count > 0)
            runs.push_back(run);
    };
    const int n = int(indices.size()) / 3 * 3;
    for (int i = 0; i < n; i += 3) {
        const SDL_Vertex& a = vertices[size_t(indices[size_t(i)])];
        const SDL_Vertex& b = vertices[size_t(indices[size_t(i) + 1])];
        const SDL_Vertex& c = vertices[size_t(indices[size_t(i) + 2])];
        const bool opaque = a.color.a == 255 && b.color.a == 255 && c.color.a == 255;
        if (run.count > 0 && run.opaque != opaque) {
            finish();
            run = {i, 0, opaque};
            pixels = 0;
        }
        run.opaque = opaque;
        run.count += 3;
        pixels += 0.5f * std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                  (c.position.x - a.position.x) * (b.position.y - a.position.y));
    }
    finish();
    return runs;
}

}  // namespace pal::sdl
