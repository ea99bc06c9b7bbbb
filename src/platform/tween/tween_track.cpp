#include "platform/tween/tween_track.h"

#include <cmath>

namespace pal {
namespace {

// The ends exactly, not start + (end - start) * 1, which can miss by a rounding.
template <class V>
V mixExact(const V& a, const V& b, float f) {
    if (f == 0) return a;
    if (f == 1) return b;
    return a + (b - a) * f;
}

// Points closer than this to the object need no lead-in curve.
constexpr float kSamePoint = 1e-4f;

}  // namespace

float ScaleTrack::begin(Object& o) {
    start_ = from_.value_or(o.localScale());
    return glm::length(end_ - start_);
}

void ScaleTrack::apply(Object& o, float f) { o.setLocalScale(mixExact(start_, end_, f)); }

float MoveTrack::begin(Object& o) {
    start_ = local_ ? o.localPosition() : o.position();
    return glm::length(end_ - start_);
}

void MoveTrack::apply(Object& o, float f) {
    const glm::vec3 p = mixExact(start_, end_, f);
    local_ ? o.setLocalPosition(p) : o.setPosition(p);
}

float PathTrack::begin(Object& o) {
    const glm::vec3 here = local_ ? o.localPosition() : o.position();
    std::vector<glm::vec3> points = points_;
    if (points.empty() || glm::length(points.front() - here) > kSamePoint) points.insert(points.begin(), here);
    path_.emplace(std::move(points));
    return path_->length();
}

void PathTrack::apply(Object& o, float f) {
    const glm::vec3 p = path_->at(f);
    local_ ? o.setLocalPosition(p) : o.setPosition(p);
}

float RotateTrack::begin(Object& o) {
    start_ = o.localRotation();
    return glm::length(angles_);
}

void RotateTrack::apply(Object& o, float f) {
    // Always from the start, never step on step, so no rounding piles up.
    o.setLocalRotation(start_);
    o.rotateLocalEuler(mixExact(glm::vec3(0.0f), angles_, f));
}

float ValueTrack::begin(Object&) { return std::fabs(to_ - from_); }

void ValueTrack::apply(Object&, float f) {
    if (onUpdate_) onUpdate_(mixExact(from_, to_, f));
}

}  // namespace pal
