// Which triangles of a plain-colour mesh are written opaque, and that the runs
// keep the mesh's order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/blend_runs.h"

using namespace pal::sdl;

namespace {

struct Builder {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // A square of `side` pixels as two triangles, with the corners' alphas.
    Builder& square(float side, Uint8 a0, Uint8 a1 = 255, Uint8 a2 = 255, Uint8 a3 = 255) {
        const int first = int(vertices.size());
        for (auto [x, y, a] : {std::tuple{0.0f, 0.0f, a0}, {side, 0.0f, a1}, {side, side, a2}, {0.0f, side, a3}})
            vertices.push_back({{x, y}, {255, 0, 0, a}, {0, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        return *this;
    }
};

struct RunCase {
    const char* name;
    Builder mesh;
    std::vector<BlendRun> want;
};

}  // namespace

TEST(BlendRuns, LargeOpaqueRunsAloneAreWrittenOpaqueInTheMeshsOrder) {
    const float big = 600, small = 20;
    const RunCase cases[] = {
        {"a large opaque square", Builder().square(big, 255), {{0, 6, true}}},
        {"a small opaque square is blended", Builder().square(small, 255), {{0, 6, false}}},
        {"a translucent square", Builder().square(big, 128, 128, 128, 128), {{0, 6, false}}},
        // A fill: its opaque inside, then its fringe (alpha 0 on the outside).
        {"inside then fringe", Builder().square(big, 255).square(big, 0, 0), {{0, 6, true}, {6, 6, false}}},
        // Opaque after blended after opaque: drawn in that order, not grouped.
        {"opaque, translucent, opaque",
         Builder().square(big, 255).square(big, 100).square(big, 255),
         {{0, 6, true}, {6, 6, false}, {12, 6, true}}},
        // A small opaque run joins the blended runs around it.
        {"small opaque between translucent",
         Builder().square(big, 100).square(small, 255).square(big, 100),
         {{0, 18, false}}},
        {"nothing", Builder(), {}},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(blendRuns(c.mesh.vertices, c.mesh.indices), c.want) << c.name;
}
