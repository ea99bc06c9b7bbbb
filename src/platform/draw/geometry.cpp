/*
 * Builds outlines of basic shapes and turns closed outlines into triangles with soft edges. The
 * fill and stroke paths first clean the outline, then work out one offset direction per corner,
 * and write copies of the outline at several offsets as rings of vertices. Neighbouring rings are
 * joined by quads, and a ring with zero alpha makes the edge fade. Nothing is kept between calls:
 * results are returned or appended to the caller's mesh.
 */
#include "platform/draw/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pal::geometry {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A miter longer than this (in offset widths) is cut short, so a needle-sharp
// corner does not throw its fringe across the screen.
constexpr float kMiterLimit = 4.0f;

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline with y up. The unit square from (0,0)
// gives cross products 0, 1, 1, 0, so an area of 1.
float signedArea(const std::vector<glm::vec2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) area += cross(p[i], p[(i + 1) % n]);
    return area * 0.5f;
}

// Drops repeated points (a rounded rectangle whose corners meet repeats them)
// and makes the winding counter-clockwise, so outward normals point outwards.
void normalise(std::vector<glm::vec2>& pts, std::vector<Color>& cols) {
    std::vector<glm::vec2> p;
    std::vector<Color> c;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Measured from the last point kept, not the last one given, so a run of tiny steps still
        // yields a point once it has moved far enough.
        if (!p.empty() && glm::distance(p.back(), pts[i]) < 1e-4f) continue;
        p.push_back(pts[i]);
        c.push_back(cols[i]);
    }
    // The outline is closed, so a last point lying on the first is a repeat too. Colours are
    // dropped and reversed in step with their points.
    while (p.size() > 1 && glm::distance(p.front(), p.back()) < 1e-4f) {
        p.pop_back();
        c.pop_back();
    }
    if (p.size() >= 3 && signedArea(p) < 0) {
        std::reverse(p.begin(), p.end());
        std::reverse(c.begin(), c.end());
    }
    pts = std::move(p);
    cols = std::move(c);
}

// The offset direction at each corner of a counter-clockwise outline, scaled
// so that moving a corner by it moves both of its edges out by one unit.
std::vector<glm::vec2> miters(const std::vector<glm::vec2>& p) {
    const size_t n = p.size();
    std::vector<glm::vec2> out(n);
    auto normal = [](glm::vec2 a, glm::vec2 b) {
        glm::vec2 d = b - a;
        float len = glm::length(d);
        // Walking counter-clockwise, the outside is on the right: an edge towards +x gives (0,
        // -1). A zero-length edge gives no direction instead of a division by zero.
        return len > 0 ? glm::vec2(d.y, -d.x) / len : glm::vec2(0.0f);
    };
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 n0 = normal(p[(i + n - 1) % n], p[i]);
        glm::vec2 n1 = normal(p[i], p[(i + 1) % n]);
        glm::vec2 sum = n0 + n1;
        float len = glm::length(sum);
        // The edges double back on themselves and their normals cancel, so there is no bisector to
        // normalise.
        if (len < 1e-5f) {
            out[i] = n0;
            continue;
        }
        glm::vec2 dir = sum / len;
        float cosHalf = glm::dot(dir, n0);
        // At a right angle cosHalf is about 0.707 and the scale 1.414, which moves both edges out
        // by one. From 0.25 down the scale stays at 4.
        float scale = cosHalf > 1.0f / kMiterLimit ? 1.0f / cosHalf : kMiterLimit;
        out[i] = dir * scale;
    }
    return out;
}

// Joins ring `a` to ring `b` (same length, same order) with quads.
void bridge(int a, int b, int n, Mesh& out) {
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        out.triangle(a + i, a + j, b + j);
        out.triangle(a + i, b + j, b + i);
    }
}

// Appends one offset copy of the outline and returns the index of its first vertex. Vertex i of
// the ring belongs to point i, which bridge and the indices from triangulate rely on.
int ring(const std::vector<glm::vec2>& p, const std::vector<glm::vec2>& m, float offset,
         const std::vector<Color>& cols, float alphaScale, Mesh& out) {
    const int first = int(out.vertices.size());
    for (size_t i = 0; i < p.size(); ++i) {
        Color c = cols[i];
        c.a *= alphaScale;
        out.add({p[i] + m[i] * offset, c, {}});
    }
    return first;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Expects a counter-clockwise outline; the small tolerance lets corners on a straight line pass.
bool convex(const std::vector<glm::vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-6f) return false;
    return true;
}

// Stretches the ray at this angle until it meets the nearer pair of sides. With half (2, 1) at 45
// degrees the limits are 2.83 and 1.41, so the point is (1, 1). A direction almost parallel to a
// pair of sides skips that pair, which avoids dividing by zero.
glm::vec2 onRectBoundary(glm::vec2 half, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const glm::vec2 d(std::cos(a), std::sin(a));
    float t = std::numeric_limits<float>::max();
    if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
    return d * t;
}

}  // namespace

int circleSegments(float radiusPixels) {
    // About three pixels of arc per segment keeps a small edge smooth; on a
    // large one that many segments are wasted, since every triangle costs the
    // rasteriser its set-up: there chords that stray at most a twentieth of a
    // pixel from the true arc, r (1 - cos(pi / n)) <= 0.05, are enough.
    constexpr float kMaxStrayPixels = 0.05f;
    const float r = std::max(radiusPixels, 0.0f);
    const float byArc = 2.0f * kPi * r / 3.0f;
    // The stray bound solved for n, with 1 - cos x taken as x * x / 2. Radius 10 gives 20.9 by arc
    // and 31.4 by stray, so 21 segments; radius 100 gives 209.4 and 99.3, so 100. The two rules
    // meet at radius 22.5.
    const float byStray = kPi * std::sqrt(r / (2.0f * kMaxStrayPixels));
    return std::clamp(int(std::ceil(std::min(byArc, byStray))), 12, 256);
}

std::vector<glm::vec2> circle(float radius, int segments) {
    std::vector<glm::vec2> p;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        p.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return p;
}

std::vector<glm::vec2> rect(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

std::vector<glm::vec2> roundedRect(glm::vec2 size, float radius, int segmentsPerCorner) {
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (r <= 0) return rect(size);
    segmentsPerCorner = std::max(segmentsPerCorner, 1);
    // Starts at the bottom right corner to match the first arc's start at -90 degrees, then goes
    // counter-clockwise.
    const glm::vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
    std::vector<glm::vec2> p;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -90.0f + 90.0f * float(corner);
        // Both ends of the arc are included, so the straight sides appear between one corner's
        // last point and the next one's first.
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            const float a = (start + 90.0f * float(i) / float(segmentsPerCorner)) * kPi / 180.0f;
            p.push_back(centres[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return p;
}

std::vector<glm::vec2> capsule(glm::vec2 size, int segmentsPerEnd) {
    const float r = std::min(std::abs(size.x), std::abs(size.y)) * 0.5f;
    // Each round end consists of two corners, so each corner gets half the segments.
    return roundedRect(size, r, std::max(segmentsPerEnd / 2, 1));
}

std::vector<glm::vec2> rectSector(glm::vec2 size, float fromDegrees, float sweepDegrees) {
    if (std::abs(sweepDegrees) >= 360.0f) return rect(size);
    const glm::vec2 half = glm::abs(size) * 0.5f;
    if (sweepDegrees == 0 || half.x <= 0 || half.y <= 0) return {};
    // Straight between consecutive angles as long as no corner lies between.
    std::vector<float> angles{fromDegrees};
    const float cornerAngle = std::atan2(half.y, half.x) * 180.0f / kPi;
    const float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};
    const float lo = std::min(fromDegrees, fromDegrees + sweepDegrees);
    const float hi = std::max(fromDegrees, fromDegrees + sweepDegrees);
    std::vector<float> between;
    // Starts at the whole turn at or below lo, so negative angles and sweeps across 360 find their
    // corners. On a square, 350 degrees swept by 100 picks up the corner at 405. The strict
    // comparisons keep a corner at either end from being added twice.
    for (float base = std::floor(lo / 360.0f) * 360.0f; base < hi; base += 360.0f)
        for (float c : corners)
            if (base + c > lo && base + c < hi) between.push_back(base + c);
    std::sort(between.begin(), between.end());
    // A clockwise sweep must meet its corners in falling order.
    if (sweepDegrees < 0) std::reverse(between.begin(), between.end());
    angles.insert(angles.end(), between.begin(), between.end());
    angles.push_back(fromDegrees + sweepDegrees);
    // The centre comes first; a sweep beyond 180 degrees makes the outline concave there.
    std::vector<glm::vec2> p{{0.0f, 0.0f}};
    for (float a : angles) p.push_back(onRectBoundary(half, a));
    return p;
}

std::vector<int> triangulate(const std::vector<glm::vec2>& points) {
    const int n = int(points.size());
    std::vector<int> out;
    if (n < 3) return out;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    // Only the index list is reversed, so the returned indices still refer to the caller's order.
    if (signedArea(points) < 0) std::reverse(v.begin(), v.end());
    std::vector<glm::vec2> ordered;
    for (int i : v) ordered.push_back(points[i]);
    if (convex(ordered)) {
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
        return out;
    }
    // Ear clipping: cut off a corner that holds no other point, until three are left.
    auto earAt = [&](size_t i, bool allowFlat) {
        const size_t m = v.size();
        const glm::vec2 a = points[v[(i + m - 1) % m]], b = points[v[i]], c = points[v[(i + 1) % m]];
        const float turn = cross(b - a, c - b);
        // The strict test wants a clear left turn; allowFlat also accepts a corner on a straight
        // line.
        if (allowFlat ? turn < -1e-6f : turn <= 1e-6f) return false;
        for (size_t k = 0; k < m; ++k) {
            if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
            const glm::vec2 q = points[v[k]];
            // A different corner at the same place would count as inside and could block the ear.
            if (q == a || q == b || q == c) continue;
            if (insideTriangle(q, a, b, c)) return false;
        }
        return true;
    };
    while (v.size() > 3) {
        size_t ear = v.size();
        // Flat corners are tried only when no proper ear is left. Each round removes one corner or
        // ends the loop.
        for (bool allowFlat : {false, true}) {
            for (size_t i = 0; i < v.size() && ear == v.size(); ++i)
                if (earAt(i, allowFlat)) ear = i;
            if (ear != v.size()) break;
        }
        if (ear == v.size()) break;  // crossing edges: cover the rest with a fan
        const size_t m = v.size();
        out.insert(out.end(), {v[(ear + m - 1) % m], v[ear], v[(ear + 1) % m]});
        v.erase(v.begin() + long(ear));
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
    return out;
}

void fill(const std::vector<glm::vec2>& points, const std::vector<Color>& colors, Mesh& out) {
    if (points.size() != colors.size()) return;
    std::vector<glm::vec2> p = points;
    std::vector<Color> c = colors;
    normalise(p, c);
    if (p.size() < 3) return;
    const auto m = miters(p);
    const int inner = ring(p, m, 0.0f, c, 1.0f, out);
    // The indices count from the start of the outline, so they are shifted to where the inner ring
    // begins in the mesh.
    for (int i : triangulate(p)) out.indices.push_back(inner + i);
    // Full colour reaches the outline itself, and the fade lies wholly outside it.
    const int fringe = ring(p, m, kFeatherPixels, c, 0.0f, out);
    bridge(inner, fringe, int(p.size()), out);
}

void stroke(const std::vector<glm::vec2>& points, float widthPixels, Color color, Mesh& out) {
    if (widthPixels <= 0) return;
    std::vector<glm::vec2> p = points;
    std::vector<Color> c(points.size(), color);
    normalise(p, c);
    if (p.size() < 3) return;
    const auto m = miters(p);
    const float h = widthPixels * 0.5f;
    const int n = int(p.size());
    // Four rings from the inside out, transparent, solid, solid, transparent: a width of 4 puts
    // them at -3, -2, 2 and 3 pixels.
    const int r0 = ring(p, m, -h - kFeatherPixels, c, 0.0f, out);
    const int r1 = ring(p, m, -h, c, 1.0f, out);
    const int r2 = ring(p, m, h, c, 1.0f, out);
    const int r3 = ring(p, m, h + kFeatherPixels, c, 0.0f, out);
    bridge(r0, r1, n, out);
    bridge(r1, r2, n, out);
    bridge(r2, r3, n, out);
}

// The first two columns show where the unit x and y axes land, and their cross product is the area
// of the unit square on screen. Scales of 2 and 8 give 4; rotation changes nothing.
float pixelsPerUnit(const glm::mat4& m) {
    const glm::vec2 a(m[0]), b(m[1]);
    return std::sqrt(std::abs(cross(a, b)));
}

glm::vec2 apply(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

}  // namespace pal::geometry
