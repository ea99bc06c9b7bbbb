#pragma once
// The engine system that owns and advances every tween, in Phase::Tweens of
// the frame (after Update, delayed calls and routines; before animators).
//
// A tween belongs to its object: it ends silently when the object is
// destroyed or its scene unloads. It waits out its delay, then moves its
// property from the value at that moment to its end value, and on its last
// step sets the end value exactly before its completion call runs.
//
// A tween takes over its kind (scale, position, rotation) on its object as it
// begins: when it is made if it has no delay, when its delay ends otherwise.
// It ends the tween of that kind holding the object, so the latest to begin
// wins and a chain of tweens staggered by delays plays one after another.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/tween_track.h"

namespace pal {

class TweenSystem : public System {
public:
    // Belongs to the current engine (Engine::ensureService creates it there).
    TweenSystem();

    // A "from" tween passes `takesOverNow`: it has already jumped to its
    // start value, so it takes over at once even when it has a delay.
    void add(Object& object, std::unique_ptr<TweenTrack> track, TweenParams params, bool takesOverNow = false);
    // Ends every tween of `object` where it is, with no completion calls.
    void stop(Object& object);
    // Tweens still running or waiting out their delay.
    size_t count() const;

    void phase(Phase p) override;
    void sceneUnloading() override;

private:
    struct Running {
        ObjectRef object;
        std::unique_ptr<TweenTrack> track;
        TweenParams params;
        double clock = 0;  // seconds of its own clock: delay, then motion
        float duration = 0;
        bool begun = false;    // its delay is over and its start value read
        bool claimed = false;  // it owns its kind on its object
        bool ended = false;
    };

    void advance();
    void step(Running& t, float dt);
    void finish(Running& t, Object& o);
    void claim(Running& t, const Object& o);
    // Drops ended tweens, unless a completion call is running inside advance():
    // entries stay put while anything may still be iterating over them.
    void compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Running>> tweens_;
    int advancing_ = 0;
};

}  // namespace pal
