// Which part of a picture its plain-colour layers leave opaque to within a
// step of 255: only whole pixels under upright rectangles, and only where
// the layers over them together let at most that much through.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/solid_area.h"

using namespace pal::sdl;

namespace {

struct Quad {
    float x0, y0, x1, y1;
    Uint8 alpha;
};

struct Case {
    const char* name;
    std::vector<Quad> layers;
    SDL_Rect clip;
    SDL_Rect want;
};

// A layer as the painter draws a box's middle: two triangles, one run.
void add(SolidArea& area, const Quad& q, const SDL_Rect& clip) {
    const std::vector<SDL_Vertex> v{{{q.x0, q.y0}, {0, 0, 0, q.alpha}, {0, 0}},
                                    {{q.x1, q.y0}, {0, 0, 0, q.alpha}, {0, 0}},
                                    {{q.x1, q.y1}, {0, 0, 0, q.alpha}, {0, 0}},
                                    {{q.x0, q.y1}, {0, 0, 0, q.alpha}, {0, 0}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    area.add(v, indices, {0, 6, q.alpha == 255}, clip);
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b.w <= 0 || b.h <= 0;
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

TEST(SolidArea, OnlyWhatTheLayersOverItMakeOpaqueCounts) {
    const SDL_Rect everywhere{0, 0, 1000, 1000};
    const SDL_Rect none{0, 0, 0, 0};
    const Case cases[] = {
        {"one opaque layer, to whole pixels", {{10.5f, 20.25f, 200.5f, 100.75f, 255}}, everywhere, {11, 21, 189, 79}},
        {"one translucent layer", {{10, 20, 200, 100, 240}}, everywhere, none},
        // The result panel's frame: a border, then a face a pixel inside it,
        // each at 94 %: (6 %)^2 of what lies under shows through the face.
        {"two layers of 94 %", {{9, 19, 201, 101, 240}, {10, 20, 200, 100, 240}}, everywhere, {10, 20, 190, 80}},
        // Where only one of them covers, 6 % shows through.
        {"two layers of 94 % side by side", {{0, 0, 100, 100, 240}, {100, 0, 200, 100, 240}}, everywhere, none},
        {"two layers of 80 %", {{9, 19, 201, 101, 204}, {10, 20, 200, 100, 204}}, everywhere, none},
        {"the largest opaque one", {{0, 0, 50, 50, 255}, {100, 100, 400, 400, 255}}, everywhere, {100, 100, 300, 300}},
        {"cut to its clip", {{0, 0, 400, 400, 255}}, {50, 60, 100, 100}, {50, 60, 100, 100}},
        {"wholly outside its clip", {{0, 0, 40, 40, 255}}, {50, 60, 100, 100}, none},
        {"thinner than a pixel", {{10.2f, 10, 10.8f, 300, 255}}, everywhere, none},
    };
    for (const Case& c : cases) {
        SolidArea area;
        for (const Quad& q : c.layers) add(area, q, c.clip);
        const SDL_Rect got = area.largest();
        EXPECT_TRUE(same(got, c.want)) << c.name << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

TEST(SolidArea, ShapesOtherThanAnUprightRectangleOfOneAlphaAreNotCounted) {
    const SDL_Rect everywhere{0, 0, 1000, 1000};
    struct Shape {
        const char* name;
        std::vector<SDL_FPoint> corners;  // two triangles: 0 1 2, 0 2 3
        std::vector<Uint8> alphas;
    };
    const Shape shapes[] = {
        {"a rhombus", {{100, 0}, {200, 100}, {100, 200}, {0, 100}}, {255, 255, 255, 255}},
        {"a fade to nothing", {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, {255, 255, 0, 0}},
    };
    for (const Shape& s : shapes) {
        std::vector<SDL_Vertex> v;
        for (size_t k = 0; k < 4; ++k) v.push_back({s.corners[k], {0, 0, 0, s.alphas[k]}, {0, 0}});
        const std::vector<int> indices{0, 1, 2, 0, 2, 3};
        SolidArea area;
        area.add(v, indices, {0, 6, false}, everywhere);
        const SDL_Rect got = area.largest();
        EXPECT_TRUE(got.w <= 0 || got.h <= 0) << s.name;
    }
    // Triangles on the box's corners whose areas add up to the box's but
    // that leave part of it bare: one half twice, or two halves that share
    // a side instead of a diagonal.
    const std::vector<SDL_Vertex> box{{{0, 0}, {0, 0, 0, 255}, {0, 0}},
                                      {{200, 0}, {0, 0, 0, 255}, {0, 0}},
                                      {{200, 200}, {0, 0, 0, 255}, {0, 0}},
                                      {{0, 200}, {0, 0, 0, 255}, {0, 0}}};
    const std::vector<int> bare[] = {{0, 1, 2, 0, 1, 2}, {1, 2, 3, 0, 2, 3}};
    for (const std::vector<int>& indices : bare) {
        SolidArea area;
        area.add(box, indices, {0, 6, true}, everywhere);
        EXPECT_LE(area.largest().w, 0) << indices[0] << indices[1] << indices[2] << " " << indices[3] << indices[4] << indices[5];
    }
    SolidArea whole;
    whole.add(box, {0, 1, 2, 0, 2, 3}, {0, 6, true}, everywhere);
    EXPECT_EQ(whole.largest().w, 200) << "two halves on a diagonal cover the box";
}
