// Outlines to triangles: coverage, soft edges and the shapes built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/draw/geometry.h"
#include "platform/draw/shape_renderer.h"

using namespace pal;

namespace {
float triangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

float coveredArea(const std::vector<glm::vec2>& p, const std::vector<int>& idx) {
    float sum = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) sum += triangleArea(p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]);
    return sum;
}

// Area of the mesh's solid part: triangles whose corners are all opaque.
float solidArea(const Mesh& m) {
    float sum = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        if (a.color.a > 0 && b.color.a > 0 && c.color.a > 0) sum += triangleArea(a.position, b.position, c.position);
    }
    return sum;
}
}  // namespace

TEST(DrawGeometry, ConcaveOutlinesAreCoveredExactlyOnceInEitherWinding) {
    // An L, a U (two reflex corners) and a cliff edge with a collinear run.
    const std::vector<std::vector<glm::vec2>> outlines = {
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}},
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
        {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {3, 1}, {2, 4}, {0, 4}},
    };
    const float areas[] = {6, 7, 12};
    for (size_t k = 0; k < outlines.size(); ++k) {
        auto p = outlines[k];
        EXPECT_NEAR(coveredArea(p, geometry::triangulate(p)), areas[k], 1e-4f) << "outline " << k;
        std::reverse(p.begin(), p.end());
        EXPECT_NEAR(coveredArea(p, geometry::triangulate(p)), areas[k], 1e-4f) << "outline " << k << " reversed";
    }
}

TEST(DrawGeometry, FillHasAnOpaqueInsideAndAFringeThatFadesOut) {
    Mesh m;
    const std::vector<glm::vec2> square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // clockwise
    geometry::fill(square, std::vector<Color>(4, Color::hex(0x336699)), m);
    EXPECT_NEAR(solidArea(m), 100.0f, 1e-3f);
    int faded = 0;
    for (const Vertex& v : m.vertices)
        if (v.color.a == 0) {
            ++faded;
            // One pixel out along both edges at a square corner.
            EXPECT_TRUE(v.position.x < 0 || v.position.x > 10);
            EXPECT_NEAR(std::abs(v.position.x - 5), 6.0f, 1e-4f);
        }
    EXPECT_EQ(faded, 4);
    Mesh nothing;
    geometry::fill({{0, 0}, {1, 1}, {0, 0}}, std::vector<Color>(3), nothing);  // a degenerate outline
    EXPECT_TRUE(nothing.empty());
}

TEST(DrawGeometry, RectSectorsCoverTheirShareOfTheRectangle) {
    struct Case {
        float from, sweep, share;
    };
    // Radial fills start at the top and run clockwise (negative sweep) or counter-clockwise.
    for (Case c : {Case{90, -90, 0.25f}, Case{90, -225, 0.625f}, Case{90, 180, 0.5f}, Case{0, 360, 1.0f},
                   Case{90, 0, 0.0f}}) {
        // A square, so that the share of the area is the share of the angle.
        const auto p = geometry::rectSector({2, 2}, c.from, c.sweep);
        const float area = p.size() < 3 ? 0.0f : coveredArea(p, geometry::triangulate(p));
        EXPECT_NEAR(area, 4.0f * c.share, 1e-3f) << c.from << " " << c.sweep;
    }
}

TEST(DrawGeometry, ShapesCoverTheirAreaAndGradientsRunAlongTheirAxis) {
    Engine engine;
    ShapeRenderer* shape = nullptr;
    engine.registerScene("S", 0, [&] { shape = &Object::create("shape").addComponent<ShapeRenderer>(); });
    engine.loadSceneNow("S");
    const glm::mat4 tenPixelsPerUnit = glm::scale(glm::mat4(1.0f), {10.0f, 10.0f, 1.0f});
    struct Case {
        ShapeKind kind;
        float expected;  // in pixels
    };
    const float pi = std::numbers::pi_v<float>;
    shape->size = {4, 2};
    shape->radius = 1.5f;
    for (Case c : {Case{ShapeKind::Rect, 800}, Case{ShapeKind::Circle, pi * 225},
                   Case{ShapeKind::Capsule, (8 - (4 - pi)) * 100}, Case{ShapeKind::RoundedRect, (8 - (4 - pi)) * 100}}) {
        shape->kind = c.kind;
        MeshList out;
        shape->buildMeshes(tenPixelsPerUnit, RoundShapes::Meshes, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(solidArea(out[0]), c.expected, c.expected * 0.01f) << int(c.kind);
    }
    shape->kind = ShapeKind::Rect;
    shape->gradient = Gradient::Vertical;
    shape->color = Color::hex(0x000000);
    shape->gradientColor = Color::hex(0xffffff);
    MeshList out;
    shape->buildMeshes(tenPixelsPerUnit, RoundShapes::Meshes, out);
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = out[0].vertices[i];
        EXPECT_FLOAT_EQ(v.color.r, v.position.y > 0 ? 1.0f : 0.0f);  // white at the top
    }
}

// A circle's segments span at most three pixels of arc or stray at most a
// twentieth of a pixel from it, inside the one-pixel soft edge, and a large
// circle gets no more segments than that needs: every triangle costs the
// rasteriser its set-up.
TEST(DrawGeometry, CircleSegmentsFollowTheEdgeWithoutWastingTriangles) {
    struct Case {
        float radiusPixels;
        int atMost;
    };
    for (const Case c : {Case{2, 12}, Case{20, 42}, Case{60, 80}, Case{300, 175}, Case{20000, 256}}) {
        SCOPED_TRACE("radius " + std::to_string(c.radiusPixels));
        const int n = geometry::circleSegments(c.radiusPixels);
        EXPECT_LE(n, c.atMost);
        EXPECT_GE(n, 12);
        const auto ring = geometry::circle(c.radiusPixels, n);
        ASSERT_EQ(int(ring.size()), n);
        if (n == 256) continue;
        // The chord's middle is the farthest point from the arc.
        const float stray = c.radiusPixels - glm::length((ring[0] + ring[1]) * 0.5f);
        const float arc = 2.0f * std::numbers::pi_v<float> * c.radiusPixels / float(n);
        EXPECT_TRUE(arc <= 3.0f || stray <= 0.05f + 1e-5f * c.radiusPixels) << "arc " << arc << ", stray " << stray;
    }
}
