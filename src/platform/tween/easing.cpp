#include "platform/tween/easing.h"

#include <cmath>

#include "platform/core/log.h"

namespace pal {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Every curve below is Robert Penner's equation with begin 0, change 1 and
// duration 1, so ease() only has to scale it: start + (end - start) * f(t).

float outBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// Penner's elastic with the amplitude equal to the change, so s = p / 4.
float elasticWave(float t, float period) { return std::sin((t - period / 4) * 2 * kPi / period); }

float unit(Ease e, float t) {
    constexpr float back = 1.70158f;
    switch (e) {
        case Ease::Linear: return t;
        // Spring, as the common tweening libraries define it: a sine whose
        // frequency rises with t, damped by (1 - t)^2.2, riding on t and
        // scaled by 1 + 1.2 (1 - t) so it overshoots and settles on 1:
        //   f(t) = (sin(t pi (0.2 + 2.5 t^3)) (1 - t)^2.2 + t) (1 + 1.2 (1 - t))
        case Ease::Spring:
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        // Punch, as the common tweening libraries define it: an elastic
        // shake with period 0.3 that decays from the kick back to 0:
        //   f(t) = 2^(-10 t) sin(2 pi t / 0.3), with f(0) = f(1) = 0
        case Ease::Punch:
            if (t == 0 || t == 1) return 0;
            return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / 0.3f);

        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return -t * (t - 2);
        case Ease::EaseInOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);

        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: t -= 1; return t * t * t + 1;
        case Ease::EaseInOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);

        case Ease::EaseInQuart: return t * t * t * t;
        case Ease::EaseOutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::EaseInOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);

        case Ease::EaseInQuint: return t * t * t * t * t;
        case Ease::EaseOutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::EaseInOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);

        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return -0.5f * (std::cos(kPi * t) - 1);

        case Ease::EaseInExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::EaseOutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::EaseInOutExpo:
            if (t == 0 || t == 1) return t;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));

        case Ease::EaseInCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::EaseOutCirc: t -= 1; return std::sqrt(1 - t * t);
        case Ease::EaseInOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);

        case Ease::EaseInBounce: return 1 - outBounce(1 - t);
        case Ease::EaseOutBounce: return outBounce(t);
        case Ease::EaseInOutBounce:
            if (t < 0.5f) return 0.5f * (1 - outBounce(1 - 2 * t));
            return 0.5f * outBounce(2 * t - 1) + 0.5f;

        case Ease::EaseInBack: return t * t * ((back + 1) * t - back);
        case Ease::EaseOutBack: t -= 1; return t * t * ((back + 1) * t + back) + 1;
        case Ease::EaseInOutBack: {
            const float s = back * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }

        case Ease::EaseInElastic:
            if (t == 0 || t == 1) return t;
            t -= 1;
            return -std::pow(2.0f, 10 * t) * elasticWave(t, 0.3f);
        case Ease::EaseOutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * elasticWave(t, 0.3f) + 1;
        // In-out uses the longer period 0.3 * 1.5, as in Penner's original.
        case Ease::EaseInOutElastic:
            if (t == 0 || t == 1) return t;
            t = 2 * t - 1;
            if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * elasticWave(t, 0.45f);
            return 0.5f * std::pow(2.0f, -10 * t) * elasticWave(t, 0.45f) + 1;
    }
    log::warning("unknown easing curve " + std::to_string(int(e)) + ", using linear");
    return t;
}

}  // namespace

float ease(Ease e, float start, float end, float t) {
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    return start + (end - start) * unit(e, t);
}

}  // namespace pal
