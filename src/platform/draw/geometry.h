#pragma once
// Turning outlines into triangles with soft edges. Drawing back-ends without
// multisampling get anti-aliased shapes from these meshes: every outer edge has
// a one-pixel fringe that fades to transparent.
#include <glm/glm.hpp>
#include <vector>

#include "platform/draw/color.h"
#include "platform/draw/mesh.h"

namespace pal::geometry {

// Width of the fading fringe, in pixels.
inline constexpr float kFeatherPixels = 1.0f;

// How many segments a full circle of `radiusPixels` needs to look round.
int circleSegments(float radiusPixels);

// Outlines in local units, counter-clockwise, centred on the origin.
std::vector<glm::vec2> circle(float radius, int segments);
std::vector<glm::vec2> rect(glm::vec2 size);
// A rectangle whose corners are quarter circles of `radius` (clamped to fit).
std::vector<glm::vec2> roundedRect(glm::vec2 size, float radius, int segmentsPerCorner);
// A rectangle with fully rounded short ends (a stadium).
std::vector<glm::vec2> capsule(glm::vec2 size, int segmentsPerEnd);
// A pie slice of the rectangle `size` from the angle `fromDegrees` over
// `sweepDegrees` (positive: counter-clockwise), centred on the origin.
std::vector<glm::vec2> rectSector(glm::vec2 size, float fromDegrees, float sweepDegrees);

// Fills the closed outline `points` (screen pixels, any winding; concave is
// fine as long as it does not cross itself) with one colour per point, and
// adds the fading fringe. Degenerate outlines add nothing.
void fill(const std::vector<glm::vec2>& points, const std::vector<Color>& colors, Mesh& out);
// Strokes the closed outline with a band `widthPixels` wide centred on it.
void stroke(const std::vector<glm::vec2>& points, float widthPixels, Color color, Mesh& out);

// Triangle indices (into `points`) covering a simple polygon.
std::vector<int> triangulate(const std::vector<glm::vec2>& points);

// Pixels per local unit of a mapping (the square root of its area scale).
float pixelsPerUnit(const glm::mat4& localToScreen);
glm::vec2 apply(const glm::mat4& m, glm::vec2 p);

}  // namespace pal::geometry
