#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/liveness.h"

namespace pal {
namespace {

// Frame times are floats: 60 steps of 1/60 s must count as one second.
constexpr double kEpsilon = 1e-6;

bool isSpan(float seconds) { return seconds >= 0 && std::isfinite(seconds); }

TweenParams checked(TweenParams p, const Object& o) {
    const std::string where = " for a tween of '" + o.path() + "'";
    if (!isSpan(p.time)) {
        log::warning("time " + std::to_string(p.time) + where + " is not a duration; it ends at once");
        p.time = 0;
    }
    if (!isSpan(p.delay)) {
        log::warning("delay " + std::to_string(p.delay) + where + " is not a duration; it starts at once");
        p.delay = 0;
    }
    if (!(p.speed >= 0)) {
        log::warning("speed " + std::to_string(p.speed) + where + " is not a speed; its time is used instead");
        p.speed = 0;
    }
    return p;
}

}  // namespace

TweenSystem::TweenSystem() : engine_(Engine::current()) {}

void TweenSystem::add(Object& object, std::unique_ptr<TweenTrack> track, TweenParams params, bool takesOverNow) {
    auto t = std::make_unique<Running>();
    t->object = ObjectRef(&object);
    t->track = std::move(track);
    t->params = checked(std::move(params), object);
    t->duration = t->params.time;
    // Without a delay it begins now, as far as whoever else moves the object
    // is concerned, even though its first step comes with the next tween pass.
    if (takesOverNow || t->params.delay == 0) claim(*t, object);
    tweens_.push_back(std::move(t));
}

void TweenSystem::claim(Running& t, const Object& o) {
    t.claimed = true;
    const TweenKind kind = t.track->kind();
    if (kind == TweenKind::Value) return;
    for (auto& other : tweens_)
        if (other.get() != &t && other->claimed && !other->ended && other->object.get() == &o &&
            other->track->kind() == kind)
            other->ended = true;
}

void TweenSystem::stop(Object& object) {
    for (auto& t : tweens_)
        if (t->object.get() == &object) t->ended = true;
    compact();
}

size_t TweenSystem::count() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](const auto& t) { return !t->ended && !goneOrGoing(t->object.get()); }));
}

void TweenSystem::phase(Phase p) {
    if (p == Phase::Tweens) advance();
}

void TweenSystem::sceneUnloading() {
    // Objects outside the persistent scene are about to die; their tweens
    // must not outlive them even for a moment, nor count as running.
    const Scene* survivors = &engine_.persistentScene();
    for (auto& t : tweens_) {
        const Object* o = t->object.get();
        if (!o || o->scene() != survivors) t->ended = true;
    }
    compact();
}

void TweenSystem::advance() {
    const float gameDt = engine_.time().delta;
    const float realDt = engine_.time().unscaledDelta;
    ++advancing_;
    // By index over the tweens that exist now: completion calls may add
    // tweens (they start next frame), stop them, destroy objects or load a
    // scene, and none of that may pull an entry from under us.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& t = *tweens_[i];
        if (!t.ended) step(t, t.params.ignoreTimeScale ? realDt : gameDt);
    }
    --advancing_;
    compact();
}

void TweenSystem::step(Running& t, float dt) {
    Object* o = t.object.get();
    if (goneOrGoing(o)) {
        t.ended = true;
        return;
    }
    t.clock += dt;
    if (!t.begun) {
        if (t.clock + kEpsilon < t.params.delay) return;
        t.begun = true;
        t.clock = std::max(0.0, t.clock - t.params.delay);
        const float change = t.track->begin(*o);
        if (t.params.speed > 0) t.duration = change / t.params.speed;
        if (!t.claimed) claim(t, *o);
    }
    const Ease curve = t.params.ease;
    if (t.params.loop == LoopType::None) {
        if (t.clock + kEpsilon >= t.duration) return finish(t, *o);
        t.track->apply(*o, ease(curve, 0, 1, float(t.clock / t.duration)));
        return;
    }
    // Looping tweens never complete. A loop of no length holds its rest value.
    if (t.duration <= 0) return t.track->apply(*o, restsAtStart(curve) ? 0.0f : 1.0f);
    // Two legs of a ping-pong make one period; wrapping the clock there keeps
    // it small over a long session without changing which leg we are on.
    t.clock = std::fmod(t.clock, 2.0 * t.duration);
    const double legs = t.clock / t.duration;
    double f = legs - std::floor(legs);
    if (t.params.loop == LoopType::PingPong && legs >= 1) f = 1 - f;
    t.track->apply(*o, ease(curve, 0, 1, float(f)));
}

void TweenSystem::finish(Running& t, Object& o) {
    t.track->apply(o, restsAtStart(t.params.ease) ? 0.0f : 1.0f);
    // A value tween's last update may have stopped the tween or destroyed
    // its object: then it ends like any stopped tween, with no call.
    const bool stillOwned = !t.ended && !goneOrGoing(t.object.get());
    t.ended = true;
    if (!stillOwned) return;
    const Completion done = t.params.onComplete;  // a copy: the call may add tweens
    done();
}

void TweenSystem::compact() {
    if (advancing_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return t->ended; });
}

}  // namespace pal
