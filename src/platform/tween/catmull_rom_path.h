#pragma once
// A smooth curve through a list of points: a uniform Catmull-Rom spline that
// passes through every point, the first and the last exactly, read by the
// fraction of its length so a linear tween moves along it at an even speed.
#include <glm/glm.hpp>
#include <vector>

namespace pal {

class CatmullRomPath {
public:
    // At least one point; a single point is a path of length 0.
    explicit CatmullRomPath(std::vector<glm::vec3> points);

    float length() const { return lengths_.back(); }
    // The point `u` of the way along the curve, u clamped to [0, 1].
    glm::vec3 at(float u) const;

private:
    // Segment `i` runs from point i to point i + 1; s in [0, 1].
    glm::vec3 segmentPoint(size_t i, float s) const;

    static constexpr int kSamplesPerSegment = 24;
    std::vector<glm::vec3> points_;  // with a mirrored extra point at each end
    std::vector<float> lengths_;     // curve length up to each sample
};

}  // namespace pal
