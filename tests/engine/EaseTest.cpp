// Ease curves against the textbook equations, written here independently: the out and
// in-out forms are derived from the in form by mirroring, where the equations allow it.

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ease.h"

namespace {

using engine::Ease;
using Curve = std::function<double(double)>;

constexpr double kPi = std::numbers::pi;

// Turns an in curve into its out form by rotating it about the centre. For the square at 0.25 this
// is 1 - 0.75² = 0.4375. The curve is captured by value, so the result stays valid after the
// argument is gone.
Curve Mirror(Curve in) {
    return [in](double t) { return 1.0 - in(1.0 - t); };
}

// Runs the in curve at double speed and half height, then its mirror. For the square, 0.25 gives
// 0.125 and 0.75 gives 0.875. The halves meet at 0.5, because in(1) is 1.
Curve InOut(Curve in) {
    return [in](double t) { return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0; };
}

Curve Power(int n) {
    return [n](double t) { return std::pow(t, n); };
}

// The curve first dips below zero: with s = 3, t = 0.25 gives 0.0625 * (1 - 3) = -0.125. At t = 1
// it is 1 whatever s is.
Curve InBack(double s) {
    return [s](double t) { return t * t * ((s + 1.0) * t - s); };
}

// Four parabolas of the same steepness. The first rises to 1 at t = 1/2.75; the others dip to
// 0.75, 0.9375 and 0.984375 and return to 1. At t = 0.5 the second applies: 0.015625 + 0.75 =
// 0.765625.
double OutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct ElasticParams {
    double a, p, s;
};

// A period of zero asks for the default. The amplitude must be raised to 1 before the division,
// since the arcsine of a value above 1 is NaN. With amplitude 1 the shift s is a quarter period,
// 0.075 for 0.3.
ElasticParams Elastic(double a, double p, double defaultP) {
    if (p == 0.0) p = defaultP;
    if (a < 1.0) a = 1.0;
    return {a, p, p / (2.0 * kPi) * std::asin(1.0 / a)};
}

// At t = 1 the formula alone would still carry a remainder of the order of 2^-10, so both ends are
// returned directly.
Curve OutElastic(double amplitude, double period) {
    return [=](double t) {
        if (t == 0.0 || t == 1.0) return t;
        const ElasticParams e = Elastic(amplitude, period, 0.3);
        return e.a * std::pow(2.0, -10.0 * t) * std::sin((t - e.s) * 2.0 * kPi / e.p) + 1.0;
    };
}

// Equals the mirrored out curve only at amplitude 1, where the shift is a quarter period and the
// wave is symmetric. With a larger amplitude the two differ, so Mirror(OutElastic) cannot replace
// this.
Curve InElastic(double amplitude, double period) {
    return [=](double t) {
        if (t == 0.0 || t == 1.0) return t;
        const ElasticParams e = Elastic(amplitude, period, 0.3);
        const double u = t - 1.0;
        return -(e.a * std::pow(2.0, 10.0 * u) * std::sin((u - e.s) * 2.0 * kPi / e.p));
    };
}

// u runs from -1 to 1, and each half is scaled by 0.5. At t = 0.5 the wave term is -1 / a, so both
// branches give 0.5 and join. The default period here is 0.45, not 0.3.
Curve InOutElastic(double amplitude, double period) {
    return [=](double t) {
        if (t == 0.0 || t == 1.0) return t;
        const ElasticParams e = Elastic(amplitude, period, 0.45);
        const double u = 2.0 * t - 1.0;
        const double wave = std::sin((u - e.s) * 2.0 * kPi / e.p);
        return u < 0.0 ? -0.5 * e.a * std::pow(2.0, 10.0 * u) * wave
                       : 0.5 * e.a * std::pow(2.0, -10.0 * u) * wave + 1.0;
    };
}

// One field serves as overshoot for the back curves and as amplitude for the elastic ones, and a
// period of 0 selects the default. The reference must be built with the same numbers as the two
// fields.
struct Case {
    std::string name;
    Ease ease;
    Curve reference;
    float overshootOrAmplitude = engine::kDefaultOvershoot;
    float period = 0.0f;
};

std::vector<Case> Cases() {
    const Curve sine = [](double t) { return 1.0 - std::cos(t * kPi / 2.0); };
    // The formula gives 2^-10, about 0.001, at t = 0, so the start is set to zero by hand.
    const Curve expo = [](double t) { return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)); };
    const Curve circ = [](double t) { return 1.0 - std::sqrt(1.0 - t * t); };
    // The bounce is defined by its out form, so here mirroring yields the in form.
    const Curve bounce = Mirror(OutBounce);
    const double s = engine::kDefaultOvershoot;
    // Entries without parameters hand the default overshoot to the elastic curves as amplitude,
    // and the references use the same s. InOutBack enlarges the overshoot by 1.525, so s = 2
    // becomes 3.05. An amplitude of 0.4 is compared with a reference of 1.
    return {
        {"Linear", Ease::Linear, [](double t) { return t; }},
        {"InSine", Ease::InSine, sine},
        {"OutSine", Ease::OutSine, Mirror(sine)},
        {"InOutSine", Ease::InOutSine, InOut(sine)},
        {"InQuad", Ease::InQuad, Power(2)},
        {"OutQuad", Ease::OutQuad, Mirror(Power(2))},
        {"InOutQuad", Ease::InOutQuad, InOut(Power(2))},
        {"InCubic", Ease::InCubic, Power(3)},
        {"OutCubic", Ease::OutCubic, Mirror(Power(3))},
        {"InOutCubic", Ease::InOutCubic, InOut(Power(3))},
        {"InQuart", Ease::InQuart, Power(4)},
        {"OutQuart", Ease::OutQuart, Mirror(Power(4))},
        {"InOutQuart", Ease::InOutQuart, InOut(Power(4))},
        {"InQuint", Ease::InQuint, Power(5)},
        {"OutQuint", Ease::OutQuint, Mirror(Power(5))},
        {"InOutQuint", Ease::InOutQuint, InOut(Power(5))},
        {"InExpo", Ease::InExpo, expo},
        {"OutExpo", Ease::OutExpo, Mirror(expo)},
        {"InOutExpo", Ease::InOutExpo, InOut(expo)},
        {"InCirc", Ease::InCirc, circ},
        {"OutCirc", Ease::OutCirc, Mirror(circ)},
        {"InOutCirc", Ease::InOutCirc, InOut(circ)},
        {"InBack", Ease::InBack, InBack(s)},
        {"OutBack", Ease::OutBack, Mirror(InBack(s))},
        {"InOutBack", Ease::InOutBack, InOut(InBack(s * 1.525))},
        {"InElastic", Ease::InElastic, InElastic(s, 0.0)},
        {"OutElastic", Ease::OutElastic, OutElastic(s, 0.0)},
        {"InOutElastic", Ease::InOutElastic, InOutElastic(s, 0.0)},
        {"InBounce", Ease::InBounce, bounce},
        {"OutBounce", Ease::OutBounce, OutBounce},
        {"InOutBounce", Ease::InOutBounce, InOut(bounce)},
        // The overshoot and elastic parameters.
        {"InBack s=3", Ease::InBack, InBack(3.0), 3.0f},
        {"OutBack s=0.5", Ease::OutBack, Mirror(InBack(0.5)), 0.5f},
        {"InOutBack s=2", Ease::InOutBack, InOut(InBack(2.0 * 1.525)), 2.0f},
        {"OutElastic a=2 p=0.5", Ease::OutElastic, OutElastic(2.0, 0.5), 2.0f, 0.5f},
        {"OutElastic a=0.4 acts as 1", Ease::OutElastic, OutElastic(1.0, 0.3), 0.4f},
        {"InElastic a=1.2 p=0.2", Ease::InElastic, InElastic(1.2, 0.2), 1.2f, 0.2f},
        {"InOutElastic a=1 p=0.6", Ease::InOutElastic, InOutElastic(1.0, 0.6), 1.0f, 0.6f},
    };
}

TEST(EaseTest, MatchesTheEquationsAtSamplePoints) {
    for (const Case& c : Cases()) {
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(c.name + " at t=" + std::to_string(t));
            const float got = engine::Evaluate(c.ease, static_cast<float>(t), c.overshootOrAmplitude, c.period);
            // The engine works with float and the reference with double, so they can agree only
            // within a small tolerance.
            EXPECT_NEAR(got, c.reference(t), 2e-5);
        }
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Compared exactly, with no tolerance: a remainder such as the 2^-10 of the exponential
        // curve would fail here.
        EXPECT_EQ(engine::Evaluate(c.ease, 0.0f, c.overshootOrAmplitude, c.period), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.0f, c.overshootOrAmplitude, c.period), 1.0f);
        // Times outside the unit range clamp rather than extrapolate.
        EXPECT_EQ(engine::Evaluate(c.ease, -0.5f, c.overshootOrAmplitude, c.period), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.5f, c.overshootOrAmplitude, c.period), 1.0f);
    }
}

}  // namespace
