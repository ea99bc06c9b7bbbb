#pragma once
// The tween calls game components make: a static facade over the current
// engine's TweenSystem (created on first use). See tween_system.h for how a
// tween runs and tween_params.h for its parameters and defaults.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/tween_system.h"

namespace pal {

class Tween {
public:
    // Local scale to `to`.
    static void ScaleTo(Object& o, glm::vec3 to, TweenParams p = {});
    // Jumps to the local scale `from` at once, then grows or shrinks back to
    // the scale it had when called.
    static void ScaleFrom(Object& o, glm::vec3 from, TweenParams p = {});
    // To a position; p.speed > 0 sets the duration to distance / speed.
    static void MoveTo(Object& o, glm::vec3 to, TweenParams p = {});
    // Along a smooth curve through every point, in order, ending on the last.
    static void MovePath(Object& o, std::vector<glm::vec3> points, TweenParams p = {});
    // Turns about the object's own axes by these angles in degrees.
    static void RotateAdd(Object& o, glm::vec3 eulerDegrees, TweenParams p = {});
    // A number from `from` to `to`, reported to `onUpdate` on every step; it
    // lives and dies with `owner`.
    static void Value(Object& owner, float from, float to, std::function<void(float)> onUpdate, TweenParams p = {});
    // Every tween of that object, where it is, with no completion calls.
    static void Stop(Object& o);
    // Tweens running or waiting out their delay (for leak checks).
    static size_t Count();
};

}  // namespace pal
