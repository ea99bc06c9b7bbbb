#pragma once
// What a tween moves: one property of one object, from a start value read
// when the tween begins to an end value fixed when it is made.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/catmull_rom_path.h"

namespace pal {

// Tweens of the same kind on one object replace each other; a value tween
// drives no property of its object, so any number of them run side by side.
enum class TweenKind { Scale, Position, Rotation, Value };

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual TweenKind kind() const = 0;
    // Reads the start value off the object as the tween begins and returns
    // the size of the change, which a tween run by speed divides by its speed.
    virtual float begin(Object& o) = 0;
    // Sets the property the fraction `f` of the way from start to end. `f`
    // leaves [0, 1] on overshooting curves; 0 and 1 give start and end exactly.
    virtual void apply(Object& o, float f) = 0;
};

class ScaleTrack final : public TweenTrack {
public:
    // `from`: a "from" tween's start value, which it has already jumped to.
    explicit ScaleTrack(glm::vec3 end, std::optional<glm::vec3> from = {}) : end_(end), from_(from) {}
    TweenKind kind() const override { return TweenKind::Scale; }
    float begin(Object& o) override;
    void apply(Object& o, float f) override;

private:
    glm::vec3 end_;
    std::optional<glm::vec3> from_;
    glm::vec3 start_{1.0f};
};

class MoveTrack final : public TweenTrack {
public:
    MoveTrack(glm::vec3 end, bool local) : end_(end), local_(local) {}
    TweenKind kind() const override { return TweenKind::Position; }
    float begin(Object& o) override;
    void apply(Object& o, float f) override;

private:
    glm::vec3 end_;
    bool local_;
    glm::vec3 start_{0.0f};
};

// Along a Catmull-Rom curve through `points`. A tween moves from where its
// object stands, so when that is not the first point the curve starts at the
// object and leads smoothly into the first point instead of jumping there.
class PathTrack final : public TweenTrack {
public:
    PathTrack(std::vector<glm::vec3> points, bool local) : points_(std::move(points)), local_(local) {}
    TweenKind kind() const override { return TweenKind::Position; }
    float begin(Object& o) override;
    void apply(Object& o, float f) override;

private:
    std::vector<glm::vec3> points_;
    bool local_;
    std::optional<CatmullRomPath> path_;
};

// Turns about the object's own axes by Euler angles in degrees, in the
// engine's order (z, then x, then y), as Object::rotateLocalEuler does.
class RotateTrack final : public TweenTrack {
public:
    explicit RotateTrack(glm::vec3 eulerDegrees) : angles_(eulerDegrees) {}
    TweenKind kind() const override { return TweenKind::Rotation; }
    float begin(Object& o) override;
    void apply(Object& o, float f) override;

private:
    glm::vec3 angles_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

// A bare number that reports every step to `onUpdate`.
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(float from, float to, std::function<void(float)> onUpdate)
        : from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}
    TweenKind kind() const override { return TweenKind::Value; }
    float begin(Object& o) override;
    void apply(Object& o, float f) override;

private:
    float from_;
    float to_;
    std::function<void(float)> onUpdate_;
};

}  // namespace pal
