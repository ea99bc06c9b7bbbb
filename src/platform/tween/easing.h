#pragma once
// Easing curves: how a tween spends its time between its start and end value.
#include <cstdint>

namespace pal {

enum class Ease : std::uint8_t {
    Linear, Spring, Punch,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
};

// The value of curve `e` between `start` and `end` at the time fraction `t`.
// `t` is clamped to [0, 1] (a NaN reads as 0), so a caller can never push a
// curve off its defined range.
float ease(Ease e, float start, float end, float t);

// Punch is a kick that dies away back at its start: `end - start` is only the
// direction and size of the kick. Every other curve comes to rest at its end.
constexpr bool restsAtStart(Ease e) { return e == Ease::Punch; }

}  // namespace pal
