// Every easing curve against its textbook equation. The references here are
// written the other way round from the library: each "out" curve is the
// mirror of its "in" curve and each "in-out" curve joins the two halves, so
// a slip in either formulation shows up as a mismatch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/tween/easing.h"

using namespace pal;

namespace {

using Curve = std::function<double(double)>;
const double kPi = std::acos(-1.0);

Curve power(int n) {
    return [n](double t) { return std::pow(t, n); };
}
// Turns the curve half a turn about (0.5, 0.5), making an "in" curve its "out" partner. For
// power(2) at t = 0.25 this gives 1 - 0.75^2 = 0.4375.
Curve mirrored(Curve in) {
    return [in](double t) { return 1 - in(1 - t); };
}
Curve joined(Curve in) {
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
double inExpo(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double inCirc(double t) { return 1 - std::sqrt(1 - t * t); }
// Dips below zero before rising: with s = 1.70158 at t = 0.5 it gives 0.25 * (1.35079 - 1.70158) =
// -0.0876975.
Curve inBack(double s) {
    return [s](double t) { return t * t * ((s + 1) * t - s); };
}
Curve inElastic(double period) {
    return [period](double t) {
        // The ends are returned exactly, because at t = 0 the decaying sine still has a small
        // non-zero value.
        if (t == 0 || t == 1) return t;
        return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
    };
}
// Four parabolas of the same width factor, each peaking on its own height.
double outBounce(double t) {
    struct Arc {
        double until, centre, height;
    };
    // The first arc whose limit lies beyond t is used, so the order matters. At t = 0.5 that is
    // the second: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625. The last limit is 2, not 1, so
    // that t = 1 still falls inside an arc.
    for (Arc a : {Arc{1 / 2.75, 0, 0}, Arc{2 / 2.75, 1.5 / 2.75, 0.75}, Arc{2.5 / 2.75, 2.25 / 2.75, 0.9375},
                  Arc{2, 2.625 / 2.75, 0.984375}})
        if (t < a.until) return 7.5625 * (t - a.centre) * (t - a.centre) + a.height;
    return 1;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
double spring(double t) {
    return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}
// Starts and ends at 0, so the value returns to where it began. Without the case for t = 1, a
// remnant just under 0.001 would be left.
double punch(double t) { return t == 0 || t == 1 ? 0 : std::pow(2, -10 * t) * std::sin(2 * kPi * t / 0.3); }

struct Row {
    Ease ease;
    const char* name;
    Curve reference;
};

// The in-out versions of Back and Elastic are not just the joined "in" curves: Back scales its
// overshoot by 1.525, to about 2.595, and Elastic uses a period of 0.45 instead of 0.3.
std::vector<Row> allCurves() {
    const double back = 1.70158;
    return {
        {Ease::Linear, "Linear", [](double t) { return t; }},
        {Ease::Spring, "Spring", spring},
        {Ease::Punch, "Punch", punch},
        {Ease::EaseInQuad, "InQuad", power(2)},
        {Ease::EaseOutQuad, "OutQuad", mirrored(power(2))},
        {Ease::EaseInOutQuad, "InOutQuad", joined(power(2))},
        {Ease::EaseInCubic, "InCubic", power(3)},
        {Ease::EaseOutCubic, "OutCubic", mirrored(power(3))},
        {Ease::EaseInOutCubic, "InOutCubic", joined(power(3))},
        {Ease::EaseInQuart, "InQuart", power(4)},
        {Ease::EaseOutQuart, "OutQuart", mirrored(power(4))},
        {Ease::EaseInOutQuart, "InOutQuart", joined(power(4))},
        {Ease::EaseInQuint, "InQuint", power(5)},
        {Ease::EaseOutQuint, "OutQuint", mirrored(power(5))},
        {Ease::EaseInOutQuint, "InOutQuint", joined(power(5))},
        {Ease::EaseInSine, "InSine", inSine},
        {Ease::EaseOutSine, "OutSine", mirrored(inSine)},
        {Ease::EaseInOutSine, "InOutSine", joined(inSine)},
        {Ease::EaseInExpo, "InExpo", inExpo},
        {Ease::EaseOutExpo, "OutExpo", mirrored(inExpo)},
        {Ease::EaseInOutExpo, "InOutExpo", joined(inExpo)},
        {Ease::EaseInCirc, "InCirc", inCirc},
        {Ease::EaseOutCirc, "OutCirc", mirrored(inCirc)},
        {Ease::EaseInOutCirc, "InOutCirc", joined(inCirc)},
        {Ease::EaseInBounce, "InBounce", inBounce},
        {Ease::EaseOutBounce, "OutBounce", outBounce},
        {Ease::EaseInOutBounce, "InOutBounce", joined(inBounce)},
        {Ease::EaseInBack, "InBack", inBack(back)},
        {Ease::EaseOutBack, "OutBack", mirrored(inBack(back))},
        {Ease::EaseInOutBack, "InOutBack", joined(inBack(back * 1.525))},
        {Ease::EaseInElastic, "InElastic", inElastic(0.3)},
        {Ease::EaseOutElastic, "OutElastic", mirrored(inElastic(0.3))},
        {Ease::EaseInOutElastic, "InOutElastic", joined(inElastic(0.45))},
    };
}

}  // namespace

TEST(Easing, EveryCurveMatchesItsReferenceEquationFromStartToEnd) {
    // A start and end other than 0 and 1, falling, so scaling and sign count.
    const double start = 2, end = -6;
    for (const Row& row : allCurves())
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            // For InQuad at t = 0.5 this is 2 + (-8) * 0.25 = 0. The span of 8 also enlarges any
            // error in the curve eightfold before it meets the tolerance.
            const double expected = start + (end - start) * row.reference(t);
            EXPECT_NEAR(ease(row.ease, float(start), float(end), float(t)), expected, 1e-4)
                << row.name << " at t = " << t;
        }
}

TEST(Easing, PublishedValuesPinTheReferencesThemselves) {
    struct Known {
        Ease ease;
        float t, value;
    };
    // These numbers are fixed by hand, so a mistake shared by the library and the reference
    // functions above would still show.
    for (Known k : {Known{Ease::EaseOutBounce, 0.5f, 0.765625f}, Known{Ease::EaseInBack, 0.5f, -0.0876975f},
                    Known{Ease::EaseInOutExpo, 0.25f, 0.015625f}, Known{Ease::EaseOutElastic, 0.25f, 0.9116117f},
                    Known{Ease::EaseInOutCubic, 0.25f, 0.0625f}, Known{Ease::EaseOutCirc, 0.5f, 0.8660254f}})
        EXPECT_NEAR(ease(k.ease, 0, 1, k.t), k.value, 1e-5) << int(k.ease);
    // Spring overshoots its end before it settles; punch kicks and dies back.
    EXPECT_GT(ease(Ease::Spring, 0, 1, 0.6f), 1.0f);
    EXPECT_FLOAT_EQ(ease(Ease::Spring, 0, 1, 1), 1.0f);
    // 0.075 is a quarter of the 0.3 period, where the sine is 1, which leaves 2^-0.75, about 0.59.
    EXPECT_GT(ease(Ease::Punch, 0, 1, 0.075f), 0.5f);
    EXPECT_FLOAT_EQ(ease(Ease::Punch, 0, 1, 1), 0.0f);
}

TEST(Easing, TimeOutsideTheCurveIsClampedToItsEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Ease e : {Ease::EaseInQuad, Ease::EaseOutElastic, Ease::EaseInOutBack, Ease::Spring}) {
        // Unclamped, EaseInQuad at t = -2 would square to 4 and give 3 + 4 * 4 = 19 instead of the
        // start, 3.
        EXPECT_FLOAT_EQ(ease(e, 3, 7, -2), ease(e, 3, 7, 0)) << int(e);
        // NaN fails every ordered comparison, so a plain "below 0, above 1" clamp would let it
        // through; it has to land on the start value.
        EXPECT_FLOAT_EQ(ease(e, 3, 7, nan), ease(e, 3, 7, 0)) << int(e);
        EXPECT_FLOAT_EQ(ease(e, 3, 7, 5), ease(e, 3, 7, 1)) << int(e);
    }
}
