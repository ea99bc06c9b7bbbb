#pragma once
// The parameters every tween takes. The defaults are what the game gets when
// it names none: easeOutExpo over 1 s, no delay, world coordinates, game
// time, no loop and no completion call.
#include "platform/tween/completion.h"
#include "platform/tween/easing.h"

namespace pal {

enum class LoopType { None, Loop, PingPong };

struct TweenParams {
    float time = 1;   // seconds
    float delay = 0;  // seconds, on the same clock as `time`
    // Above 0 the tween runs at this many units of its property per second,
    // whatever `time` says: a move to a point 6 away at speed 2 takes 3 s.
    float speed = 0;
    Ease ease = Ease::EaseOutExpo;
    LoopType loop = LoopType::None;
    // Moves and paths work in the parent's space instead of the world's.
    // Scale is always local and rotations always turn about the object's own
    // axes, so they ignore it.
    bool isLocal = false;
    // Counts unscaled frame time, so the tween runs while the game is paused.
    bool ignoreTimeScale = false;
    Completion onComplete;
};

}  // namespace pal
