#include "platform/physics/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pal {
namespace {

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float pointSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// Segments that cross each other's line strictly both ways meet inside;
// every other case that touches has an end on the other segment, which the
// end-to-segment distances find.
bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float segmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    if (segmentsCross(a, b, c, d)) return 0;
    return std::min({pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d), pointSegmentDistance(c, a, b),
                     pointSegmentDistance(d, a, b)});
}

// Edges of a core: a point is one edge of no length, a segment one edge.
int edgeCount(const Shape2D& s) { return s.count == 4 ? 4 : 1; }
glm::vec2 edgeStart(const Shape2D& s, int i) { return s.points[size_t(i)]; }
glm::vec2 edgeEnd(const Shape2D& s, int i) { return s.points[size_t(s.count == 4 ? (i + 1) % 4 : s.count - 1)]; }

float coreDistance(const Shape2D& a, const Shape2D& b) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < edgeCount(a); ++i)
        for (int j = 0; j < edgeCount(b); ++j)
            best = std::min(best, segmentDistance(edgeStart(a, i), edgeEnd(a, i), edgeStart(b, j), edgeEnd(b, j)));
    return best;
}

bool rectangleContains(const Shape2D& r, glm::vec2 p) {
    if (r.count != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (cross(edgeEnd(r, i) - edgeStart(r, i), p - edgeStart(r, i)) < 0) return false;
    return true;
}

void project(const Shape2D& s, glm::vec2 axis, float& lo, float& hi) {
    lo = hi = glm::dot(s.points[0], axis);
    for (int i = 1; i < s.count; ++i) {
        const float v = glm::dot(s.points[size_t(i)], axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

// Cores that meet: the least overlap over the edge normals of both, which
// for convex shapes is how far one must move to clear the other.
float coreOverlap(const Shape2D& a, const Shape2D& b) {
    float best = std::numeric_limits<float>::max();
    bool anyAxis = false;
    for (const Shape2D* s : {&a, &b}) {
        if (s->count < 2) continue;
        for (int i = 0; i < edgeCount(*s); ++i) {
            const glm::vec2 e = edgeEnd(*s, i) - edgeStart(*s, i);
            const float len = glm::length(e);
            if (len <= 0) continue;
            const glm::vec2 axis(-e.y / len, e.x / len);
            float aLo, aHi, bLo, bHi;
            project(a, axis, aLo, aHi);
            project(b, axis, bLo, bHi);
            // The shorter way out, either side: also right when one
            // interval holds the other.
            best = std::min(best, std::min(aHi - bLo, bHi - aLo));
            anyAxis = true;
        }
    }
    return anyAxis ? std::max(best, 0.0f) : 0.0f;
}

}  // namespace

Shape2D Shape2D::circle(glm::vec2 center, float r) {
    Shape2D s;
    s.points[0] = center;
    s.radius = std::abs(r);
    return s;
}

Shape2D Shape2D::capsule(glm::vec2 a, glm::vec2 b, float r) {
    Shape2D s;
    s.points[0] = a;
    s.points[1] = b;
    s.count = a == b ? 1 : 2;
    s.radius = std::abs(r);
    return s;
}

Shape2D Shape2D::box(glm::vec2 center, glm::vec2 half, float angle) {
    half = glm::abs(half);
    const glm::vec2 ux(std::cos(angle), std::sin(angle));
    const glm::vec2 uy(-ux.y, ux.x);
    // A box flat in one direction is a segment (or a point): a rectangle of
    // no area would "contain" everything on its line.
    if (half.x <= 0 || half.y <= 0) {
        const glm::vec2 reach = ux * half.x + uy * half.y;
        return capsule(center - reach, center + reach, 0);
    }
    Shape2D s;
    s.count = 4;
    s.points = {center - ux * half.x - uy * half.y, center + ux * half.x - uy * half.y,
                center + ux * half.x + uy * half.y, center - ux * half.x + uy * half.y};
    return s;
}

Bounds2D Shape2D::bounds() const {
    Bounds2D b{points[0], points[0]};
    for (int i = 1; i < count; ++i) {
        b.min = glm::min(b.min, points[size_t(i)]);
        b.max = glm::max(b.max, points[size_t(i)]);
    }
    b.min -= glm::vec2(radius);
    b.max += glm::vec2(radius);
    return b;
}

std::optional<float> penetration(const Shape2D& a, const Shape2D& b) {
    const float reach = a.radius + b.radius;
    const float gap = coreDistance(a, b);
    float depth;
    if (gap > 0 && !rectangleContains(a, b.points[0]) && !rectangleContains(b, a.points[0]))
        depth = reach - gap;
    else
        depth = reach + coreOverlap(a, b);
    if (depth > 0) return depth;
    return std::nullopt;
}

}  // namespace pal
