// Round shapes drawn as corner pictures over a few quads: sampled as a GPU
// samples them (bilinear, between texel centres), they must cover what the
// shape's soft-edged outline covers, opaque inside, fading over one pixel
// outside, a band about the outline for strokes, in any rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>

#include "platform/draw/shape_masks.h"

using namespace pal;

namespace {

// Texel (x, y) of a made picture's alpha, clamped to its edges.
float alphaAt(const PicturePage& s, int x, int y) {
    x = std::clamp(x, 0, s.width - 1);
    y = std::clamp(y, 0, s.height - 1);
    return s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4 + 3] / 255.0f;
}

float bilinear(const PicturePage& s, glm::vec2 uv) {
    const glm::vec2 t = uv * glm::vec2(s.width, s.height) - 0.5f;
    const glm::vec2 f = glm::floor(t), w = t - f;
    const int x = int(f.x), y = int(f.y);
    return glm::mix(glm::mix(alphaAt(s, x, y), alphaAt(s, x + 1, y), w.x),
                    glm::mix(alphaAt(s, x, y + 1), alphaAt(s, x + 1, y + 1), w.x), w.y);
}

// The coverage the meshes draw at `p`: the vertex alpha times the picture
// (or plain colour) of the last triangle over it, as a rasteriser would.
std::optional<float> coverage(const MeshList& meshes, glm::vec2 p) {
    std::optional<float> out;
    for (const Mesh& m : meshes)
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
            const glm::vec2 e0 = b.position - a.position, e1 = c.position - a.position, d = p - a.position;
            const float det = e0.x * e1.y - e0.y * e1.x;
            if (std::abs(det) < 1e-9f) continue;
            const float v = (d.x * e1.y - d.y * e1.x) / det, w = (e0.x * d.y - e0.y * d.x) / det;
            if (v < -1e-5f || w < -1e-5f || v + w > 1 + 1e-5f) continue;
            const float alpha = a.color.a * (1 - v - w) + b.color.a * v + c.color.a * w;
            const glm::vec2 uv = a.uv * (1 - v - w) + b.uv * v + c.uv * w;
            out = alpha * (m.sprite ? bilinear(*m.sprite->pixels, uv) : 1.0f);
        }
    return out;
}

// Signed distance from `p` to the box's outline, negative inside.
float distanceOut(const masks::Box& box, glm::vec2 p) {
    const glm::vec2 local{glm::dot(p - box.centre, box.across), glm::dot(p - box.centre, box.up)};
    const glm::vec2 q = glm::abs(local) - (box.half - box.radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - box.radius;
}

struct Case {
    const char* name;
    glm::vec2 size;
    float radius;
    float degrees;
    float band;  // 0: filled
};

class RoundShapePictures : public ::testing::TestWithParam<Case> {};

TEST_P(RoundShapePictures, CoverWhatTheSoftOutlineCovers) {
    const Case& c = GetParam();
    const float a = c.degrees * 3.14159265f / 180.0f;
    const glm::vec2 across{std::cos(a), std::sin(a)}, up{-std::sin(a), std::cos(a)};
    const auto box = masks::boxOf({200.3f, 180.6f}, across, up, c.size, c.radius);
    ASSERT_TRUE(box);
    const MeshList meshes = c.band > 0 ? MeshList{masks::stroked(*box, c.band, Color::white())}
                                       : masks::filled(*box, [](glm::vec2) { return Color::white(); });
    size_t triangles = 0;
    for (const Mesh& m : meshes) triangles += m.indices.size() / 3;
    EXPECT_LE(triangles, 18u);
    float worst = 0;
    std::ostringstream where;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            const float d = distanceOut(*box, p);
            const float expected = c.band > 0 ? std::clamp(c.band * 0.5f + 1 - std::abs(d), 0.0f, 1.0f)
                                              : std::clamp(1 - d, 0.0f, 1.0f);
            const float got = coverage(meshes, p).value_or(0.0f);
            if (std::abs(got - expected) > worst) {
                worst = std::abs(got - expected);
                where.str("");
                where << "at " << x << "," << y << " distance " << d << ": " << got << " for " << expected;
            }
        }
    // Between texel centres the fade is sampled, not evaluated: a little off
    // where it bends, never a hole or a halo.
    EXPECT_LT(worst, 0.2f) << where.str();
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundShapePictures,
                         ::testing::Values(Case{"Disc", {80, 80}, 40, 0, 0}, Case{"SmallDisc", {4, 4}, 2, 0, 0},
                                           Case{"LeaningCapsule", {34, 125}, 17, 33, 0},
                                           Case{"RoundedPanel", {300, 180}, 24.3f, 0, 0},
                                           Case{"SquareCorners", {120, 60}, 0, 10, 0},
                                           Case{"DiscOutline", {80, 80}, 40, 0, 4.8f},
                                           Case{"TurnedLimbOutline", {27, 118}, 13.6f, 71, 4.8f}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(RoundShapePictures, GradientsRunAcrossTheBoxAndALargeMiddleIsPlainColour) {
    const auto shade = [](glm::vec2 uv) { return Color::lerp(Color::black(), Color::white(), uv.y); };
    const auto large = masks::boxOf({500, 500}, {1, 0}, {0, 1}, {600, 400}, 10);
    ASSERT_TRUE(large);
    const MeshList meshes = masks::filled(*large, shade);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_FALSE(meshes[0].sprite) << "a large middle samples no picture";
    EXPECT_TRUE(meshes[1].sprite);
    for (const Mesh& m : meshes)
        for (const Vertex& v : m.vertices) {
            const float t = std::clamp((v.position.y - 300.0f) / 400.0f, 0.0f, 1.0f);
            EXPECT_NEAR(v.color.r, t, 1e-4f) << "at y " << v.position.y;
        }
    // A small one comes with its rim, from the picture's page, in one mesh.
    const MeshList small = masks::filled(*masks::boxOf({50, 50}, {1, 0}, {0, 1}, {100, 60}, 10), shade);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].indices.size(), 18u * 3);
}

TEST(RoundShapePictures, SkewedSquashedOrHugeBoxesKeepTheirMeshes) {
    EXPECT_FALSE(masks::boxOf({0, 0}, {2, 0}, {0, 1}, {10, 10}, 2));       // squashed
    EXPECT_FALSE(masks::boxOf({0, 0}, {1, 0}, {0.3f, 1}, {10, 10}, 2));    // skewed
    EXPECT_FALSE(masks::boxOf({0, 0}, {0, 0}, {0, 1}, {10, 10}, 2));       // flattened
    EXPECT_TRUE(masks::boxOf({0, 0}, {0, 3}, {-3, 0}, {10, 10}, 2));       // turned and scaled alike
    EXPECT_FALSE(masks::boxOf({0, 0}, {1, 0}, {0, 1}, {1e6f, 1e6f}, 1e6f)) << "a huge corner's picture";
    EXPECT_FALSE(masks::boxOf({0, 0}, {1, 0}, {0, 1}, {10, 10}, NAN));
    EXPECT_TRUE(masks::boxOf({0, 0}, {1, 0}, {0, 1}, {1e6f, 30}, 1e6f)) << "a long pill's ends are small";
    EXPECT_TRUE(masks::filled(*masks::boxOf({0, 0}, {1, 0}, {0, 1}, {0, 10}, 2), {}).empty());
}

TEST(RoundShapePictures, PicturesNotDrawnForAWhileAreLetGo) {
    for (int i = 0; i < 200; ++i) masks::newFrame();
    ASSERT_EQ(masks::kept(), 0u);
    const auto kept = masks::boxOf({0, 0}, {1, 0}, {0, 1}, {20, 20}, 5);
    const auto dropped = masks::boxOf({0, 0}, {1, 0}, {0, 1}, {20, 20}, 7);
    masks::filled(*dropped, [](glm::vec2) { return Color::white(); });
    for (int i = 0; i < 200; ++i) {
        masks::filled(*kept, [](glm::vec2) { return Color::white(); });
        masks::newFrame();
    }
    EXPECT_EQ(masks::kept(), 1u);
    // A tween that grows a shape makes a picture only every quarter pixel.
    for (float r = 5.0f; r < 6.0f; r += 0.01f)
        masks::filled(*masks::boxOf({0, 0}, {1, 0}, {0, 1}, {20, 20}, r), [](glm::vec2) { return Color::white(); });
    EXPECT_LE(masks::kept(), 6u);
}

}  // namespace

namespace {

// More corners in a frame than the page holds: those that do not fit get
// pictures of their own for that frame, and the next frame's page is larger.
TEST(RoundShapePictures, AFullPageGrowsForTheNextFrame) {
    masks::newFrame();
    auto pageOf = [](float r) {
        const MeshList m = masks::filled(*masks::boxOf({0, 0}, {1, 0}, {0, 1}, {200, 200}, r), [](glm::vec2) { return Color::white(); });
        return m.back().sprite;
    };
    const int before = pageOf(20)->pixels->width;
    std::set<const Sprite*> pages;
    for (float r = 20; r < 60; r += 0.25f) pages.insert(pageOf(r).get());
    EXPECT_GT(pages.size(), 1u) << "the page ran out";
    const SpriteRef ownPage = pageOf(59.75f);
    EXPECT_EQ(ownPage->pixels->width, ownPage->width) << "a picture that did not fit has a page of its own";
    masks::newFrame();
    EXPECT_EQ(pageOf(20)->pixels->width, std::min(before * 2, 1024));
    // Still drawn in the next frame, it goes on the new page with the others
    // instead of keeping a texture of its own.
    EXPECT_EQ(pageOf(59.75f), pageOf(20));
}

// A back-end uploads only the rows of a page that changed since it last looked.
TEST(PicturePageRows, ABackEndCatchesUpByTheRowsThatChanged) {
    PicturePage page;
    page.width = page.height = 64;
    EXPECT_EQ(page.changedSince(0), std::make_pair(0, 0));
    page.changed(10, 20);
    page.changed(4, 8);
    EXPECT_EQ(page.changedSince(0), std::make_pair(4, 20));
    EXPECT_EQ(page.changedSince(1), std::make_pair(4, 8));
    EXPECT_EQ(page.changedSince(2), std::make_pair(0, 0));
    for (int i = 0; i < 300; ++i) page.changed(30, 31);
    EXPECT_EQ(page.changedSince(0), std::make_pair(0, 64)) << "too far behind: the whole page";
    EXPECT_EQ(page.changedSince(page.revision - 1), std::make_pair(30, 31));
}

}  // namespace
