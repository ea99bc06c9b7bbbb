/*
 * Wraps each request in a track and hands it, with its parameters, to the current engine's
 * TweenSystem, which does the stepping in its own pass. ScaleFrom alone also changes the object
 * right away. Stop creates the system if there is none yet, while Count only looks it up and
 * reports 0 without one.
 */
#include "platform/tween/tween.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pal {
namespace {

TweenSystem& tweens() { return Engine::current().ensureService<TweenSystem>(); }

}  // namespace

void Tween::ScaleTo(Object& o, glm::vec3 to, TweenParams p) {
    tweens().add(o, std::make_unique<ScaleTrack>(to), std::move(p));
}

void Tween::ScaleFrom(Object& o, glm::vec3 from, TweenParams p) {
    // The current scale is the end value, so it must be read before the jump overwrites it. The
    // final true ends a scale tween already holding the object, even when this one has a delay.
    const glm::vec3 to = o.localScale();
    o.setLocalScale(from);
    tweens().add(o, std::make_unique<ScaleTrack>(to, from), std::move(p), true);
}

void Tween::MoveTo(Object& o, glm::vec3 to, TweenParams p) {
    const bool local = p.isLocal;
    tweens().add(o, std::make_unique<MoveTrack>(to, local), std::move(p));
}

void Tween::MovePath(Object& o, std::vector<glm::vec3> points, TweenParams p) {
    if (points.empty()) {
        log::warning("path tween of '" + o.path() + "' has no points; the object stays where it is");
        return;
    }
    const bool local = p.isLocal;
    tweens().add(o, std::make_unique<PathTrack>(std::move(points), local), std::move(p));
}

void Tween::RotateAdd(Object& o, glm::vec3 eulerDegrees, TweenParams p) {
    tweens().add(o, std::make_unique<RotateTrack>(eulerDegrees), std::move(p));
}

void Tween::Value(Object& owner, float from, float to, std::function<void(float)> onUpdate, TweenParams p) {
    tweens().add(owner, std::make_unique<ValueTrack>(from, to, std::move(onUpdate)), std::move(p));
}

void Tween::Stop(Object& o) { tweens().stop(o); }

size_t Tween::Count() {
    const TweenSystem* s = Engine::current().findService<TweenSystem>();
    return s ? s->count() : 0;
}

}  // namespace pal
