/*
 * Moves the content by writing its anchored position, from three sources: the pointer during a
 * drag, the per-frame motion after it, and a direct placement. Each first measures the content's
 * box in the viewport's space, and the first two ask how far that box must shift to leave no gap.
 * During a drag LateUpdate only measures the velocity; once the drag ends it spends that velocity
 * on coasting or springing back. The velocity is thus the link between the two phases.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"

namespace pal {
namespace {

// Gaps up to this size count as a fit, so rounding errors do not keep the content moving.
constexpr float kEpsilon = 0.001f;
// Below this speed (canvas units per second) the content is taken as resting.
constexpr float kRestingSpeed = 1.0f;

// A critically damped spring towards `target`, reaching it in about
// `smoothTime` seconds; `speed` carries the motion between frames.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = 0.0f;
    }
    return out;
}

// How far past an end content dragged `overStretch` beyond it is shown: about
// half of the pull at first, less and less after, never more than the view.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // In a view of 400, a pull of 100 gives 100 * 0.55 / 400 = 0.1375, and (1 - 1 / 1.1375) * 400
    // shows about 48.
    const float shown = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(shown, overStretch);
}

}  // namespace

RectTransform* ScrollRect::contentRect() const { return content ? content->getComponent<RectTransform>() : nullptr; }

RectTransform* ScrollRect::viewRect() const {
    Object* view = viewport ? viewport.get() : &object();
    return view->getComponent<RectTransform>();
}

bool ScrollRect::bounds(Bounds& out) const {
    RectTransform* c = contentRect();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    out.view = v->rect();
    // The corners go through world space, so the content's own scale and rotation count. The box
    // is the upright one around all four.
    const glm::mat4 toView = v->object().worldToLocal();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : c->worldCorners()) {
        const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Rect box = Rect::fromMinMax(lo, hi);
    // Content smaller than the view scrolls as if it filled the view, growing
    // away from its pivot: a short list pinned at the top stays at the top.
    for (int a = 0; a < 2; ++a) {
        // For a view 400 high and content 300 high the excess is 100. With the pivot at the top
        // (1) the lower edge drops by 100 and the top stays; with the pivot at the bottom (0) the
        // box grows upwards.
        const float excess = out.view.size[a] - box.size[a];
        if (excess <= 0.0f) continue;
        box.min[a] -= excess * c->pivot()[a];
        box.size[a] = out.view.size[a];
    }
    out.content = box;
    return true;
}

// `b` is measured before the move and `delta` is added on top, so a position can be tried without
// moving the content.
glm::vec2 ScrollRect::offsetToFit(const Bounds& b, glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 lo = b.content.min + delta;
    const glm::vec2 hi = b.content.max() + delta;
    const glm::vec2 viewLo = b.view.min, viewHi = b.view.max();
    if (horizontal) {
        // A left edge inside the view leaves a gap on the left: with the view from 0 to 400 and
        // content from 30 to 830, the offset is -30. The right edge is looked at only when the
        // left has no gap.
        if (viewLo.x - lo.x < -kEpsilon)
            offset.x = viewLo.x - lo.x;
        else if (viewHi.x - hi.x > kEpsilon)
            offset.x = viewHi.x - hi.x;
    }
    if (vertical) {
        // A gap at the top is mended first: lists read from the top.
        if (viewHi.y - hi.y > kEpsilon)
            offset.y = viewHi.y - hi.y;
        else if (viewLo.y - lo.y < -kEpsilon)
            offset.y = viewLo.y - lo.y;
    }
    return offset;
}

// The point need not lie inside the viewport, so a drag goes on when the pointer leaves it. On
// failure `out` is left untouched.
bool ScrollRect::pointerInView(glm::vec2 screen, glm::vec2& out) const {
    RectTransform* v = viewRect();
    Canvas* canvas = ui::rootCanvasOf(object());
    if (!v || !canvas) return false;
    const auto world = ui::screenToCanvasWorld(*canvas, screen);
    if (!world) return false;
    out = glm::vec2(v->object().worldToLocal() * glm::vec4(*world, 1.0f));
    return true;
}

// An axis that is turned off keeps its present coordinate whatever the caller worked out for it.
// The content must exist here; callers check that first.
void ScrollRect::moveContentTo(glm::vec2 anchored) {
    RectTransform* c = contentRect();
    const glm::vec2 now = c->anchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    if (anchored != now) c->setAnchoredPosition(anchored);
}

bool ScrollRect::beginDrag(glm::vec2 screen) {
    RectTransform* c = contentRect();
    if (!c || !viewRect() || !pointerInView(screen, pointerStart_)) return false;
    // Both starting points stay fixed for the whole drag, so each move is computed afresh from
    // them and rounding errors do not build up.
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
    return true;
}

void ScrollRect::drag(glm::vec2 screen) {
    glm::vec2 pointer;
    Bounds b;
    if (!dragging_ || !bounds(b) || !pointerInView(screen, pointer)) return;
    glm::vec2 position = contentStart_ + (pointer - pointerStart_);
    // The bounds describe the content where it is now, so the wanted position is passed as a
    // difference from the current one.
    const glm::vec2 offset = offsetToFit(b, position - contentRect()->anchoredPosition());
    // This puts the content exactly at the end, which is where a clamped view leaves it. An
    // elastic one then gives part of the pull back: 100 too far in a view of 400 has an offset of
    // -100, and taking away about -48 leaves the content 48 past the end.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= rubberDelta(offset[a], b.view.size[a]);
    moveContentTo(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = contentRect();
    Bounds b;
    // The cap keeps one long stall from throwing the content far in a single step. A step of zero
    // returns below, before anything is divided by it.
    const float dt = std::min(Time::unscaledDeltaTime(), Time::kMaxFrameTime);
    if (!c || dt <= 0.0f || !bounds(b)) return;
    if (decelerationRate < 0.0f || decelerationRate > 1.0f) {
        log::warning("ScrollRect on '" + object().path() + "': decelerationRate " + std::to_string(decelerationRate) +
                     " is outside [0, 1]; using the nearest end");
        decelerationRate = std::clamp(decelerationRate, 0.0f, 1.0f);
    }

    // A velocity that is not a number would carry the content off to NaN for good.
    for (int a = 0; a < 2; ++a)
        if (!std::isfinite(velocity[a])) {
            log::warning("ScrollRect on '" + object().path() + "': velocity is not a finite number; stopping");
            velocity[a] = 0.0f;
        }

    const glm::vec2 offset = offsetToFit(b, glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                // The spring starts from the velocity the content already has, so a flick past the
                // end slows and turns back without a jump.
                position[a] = smoothDamp(position[a], position[a] + offset[a], velocity[a], elasticity, dt);
                if (std::abs(velocity[a]) < kRestingSpeed) velocity[a] = 0.0f;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.135,
                // half a second leaves about 0.37 of the speed in however many frames. It never
                // reaches zero by itself, hence the resting speed.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < kRestingSpeed) velocity[a] = 0.0f;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0.0f;
            }
        }
        // The fit is checked again after the step, because the first offset was taken before the
        // velocity moved the content.
        if (movementType == MovementType::Clamped) position += offsetToFit(b, position - c->anchoredPosition());
        moveContentTo(position);
    }
    if (dragging_ && inertia) {
        // Velocity comes from how far the content really moved, not the pointer, so rubber
        // resistance is included. It is blended in to smooth uneven frames: with a dt of 0.02 each
        // frame takes a fifth of the new value.
        const glm::vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        velocity = glm::mix(velocity, measured, std::min(1.0f, dt * 10.0f));
    }
    // Kept up to date outside drags as well, so the first frame of a drag does not measure a jump
    // from an old position.
    previousPosition_ = c->anchoredPosition();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    glm::vec2 n(0.0f);
    if (!bounds(b)) return n;
    for (int a = 0; a < 2; ++a) {
        const float hidden = b.content.size[a] - b.view.size[a];
        // With nothing hidden there is no range to divide by, so the result is one of the two
        // ends, depending on whether the content starts before the view.
        if (hidden <= kEpsilon)
            n[a] = b.view.min[a] > b.content.min[a] + kEpsilon ? 1.0f : 0.0f;
        else
            n[a] = (b.view.min[a] - b.content.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::setNormalizedPosition(glm::vec2 target) {
    Bounds b;
    if (!bounds(b)) return;
    RectTransform* c = contentRect();
    glm::vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float hidden = b.content.size[a] - b.view.size[a];
        // The reverse of the reading above: a target of 0.25 with 600 hidden wants the content to
        // start 150 before the view, and the shift is what is still missing from that.
        const float shift = (b.view.min[a] - target[a] * hidden) - b.content.min[a];
        if (std::abs(shift) <= 0.01f) continue;
        position[a] += shift;
        velocity[a] = 0.0f;  // a placed view stops where it was put
    }
    // Written directly rather than through moveContentTo, so a placement also moves an axis that
    // is closed to dragging.
    c->setAnchoredPosition(position);
}

}  // namespace pal
