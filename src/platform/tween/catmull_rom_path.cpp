#include "platform/tween/catmull_rom_path.h"

#include <algorithm>

namespace pal {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points) {
    if (points.empty()) points.emplace_back(0.0f);
    if (points.size() == 1) points.push_back(points.front());
    // The ends get mirrored neighbours, so the curve leaves the first point
    // heading for the second and arrives at the last from the one before.
    points_.reserve(points.size() + 2);
    points_.push_back(2.0f * points[0] - points[1]);
    points_.insert(points_.end(), points.begin(), points.end());
    points_.push_back(2.0f * points[points.size() - 1] - points[points.size() - 2]);

    const size_t segments = points.size() - 1;
    lengths_.reserve(segments * kSamplesPerSegment + 1);
    lengths_.push_back(0);
    glm::vec3 previous = points.front();
    for (size_t i = 0; i < segments; ++i)
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const glm::vec3 p = segmentPoint(i, float(k) / kSamplesPerSegment);
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
}

glm::vec3 CatmullRomPath::segmentPoint(size_t i, float s) const {
    const glm::vec3& p0 = points_[i];
    const glm::vec3& p1 = points_[i + 1];
    const glm::vec3& p2 = points_[i + 2];
    const glm::vec3& p3 = points_[i + 3];
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (s * s) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (s * s * s));
}

glm::vec3 CatmullRomPath::at(float u) const {
    if (!(u > 0) || length() <= 0) return points_[1];
    if (u >= 1) return points_[points_.size() - 2];
    // The sample span that holds this length, then the curve parameter inside
    // it in proportion to the length: the point lies on the curve itself.
    const float target = u * length();
    const size_t hi = size_t(std::lower_bound(lengths_.begin() + 1, lengths_.end(), target) - lengths_.begin());
    const size_t lo = hi - 1;
    const float span = lengths_[lo + 1] - lengths_[lo];
    const float within = span > 0 ? (target - lengths_[lo]) / span : 0;
    const size_t segment = lo / kSamplesPerSegment;
    const float s = (float(lo % kSamplesPerSegment) + within) / kSamplesPerSegment;
    return segmentPoint(segment, s);
}

}  // namespace pal
