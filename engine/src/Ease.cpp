/*
 * Maps progress t onto an easing curve. Evaluate pins t to 0 and 1 at the ends, then applies the
 * chosen formula to the values between. Many InOut cases double t and join two half-height curves
 * at 0.5. The Back curves read s as overshoot and the elastic ones as amplitude, while period
 * matters to the elastic curves alone.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

float OutBounce(float t) {
    // The bounce is four parabolas of the same steepness, and 7.5625 is 2.75 squared, so the first
    // reaches 1 at t = 1/2.75. Each later piece is centred on its low point and raised to meet 1
    // at its ends: 0.5 * 0.5 + 0.75 = 1 for the second.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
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

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The phase shift that makes an elastic curve start (or end) exactly on its rest value.
struct ElasticShape {
    float amplitude, period, shift;
};

ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    ElasticShape e{amplitude, period > 0.0f ? period : defaultPeriod, 0.0f};
    // asin accepts nothing above 1, so the amplitude is raised to at least 1. With amplitude 1 and
    // period 0.3 the shift is a quarter period, 0.075.
    if (e.amplitude < 1.0f) e.amplitude = 1.0f;
    e.shift = e.period / kTwoPi * std::asin(1.0f / e.amplitude);
    return e;
}

}  // namespace

float Evaluate(Ease ease, float t, float s, float period) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;

    switch (ease) {
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            // At t = 0.75 the doubled and shifted value is 0.5, which gives -0.5 * (0.5 * -1.5 -
            // 1) = 0.875.
            return -0.5f * (t * (t - 2.0f) - 1.0f);

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);

        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            // An even power loses the sign of t - 1, so the result is negated, unlike in the cubic
            // and quintic cases: t = 0.5 gives -(0.0625 - 1) = 0.9375.
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);

        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);

        case Ease::InExpo:
            // Close to t = 0 this formula gives about 0.001; the exact 0 comes from the early
            // return above.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));

        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);

        case Ease::InBack:
            // The result is negative while t is below s / (s + 1): with s = 1, t = 0.25 gives
            // 0.0625 * -0.5 = -0.03125. Callers must accept values outside 0 to 1.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack:
            // A larger s deepens the overshoot, which the factor 0.5 below halves.
            s *= 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);

        case Ease::InElastic: {
            const ElasticShape e = Elastic(s, period, 0.3f);
            t -= 1.0f;
            // At the end t is 0 and the sine is -1 / amplitude because of the shift, so the curve
            // lands on 1.
            return -(e.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - e.shift) * kTwoPi / e.period));
        }
        case Ease::OutElastic: {
            const ElasticShape e = Elastic(s, period, 0.3f);
            return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1.0f;
        }
        case Ease::InOutElastic: {
            const ElasticShape e = Elastic(s, period, 0.3f * 1.5f);
            // t now runs from -1 to 1, and at 0 both halves below give 0.5, so they meet without a
            // jump.
            t = t * 2.0f - 1.0f;
            const float wave = std::sin((t - e.shift) * kTwoPi / e.period);
            if (t < 0.0f) return -0.5f * e.amplitude * std::pow(2.0f, 10.0f * t) * wave;
            return 0.5f * e.amplitude * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
        }

        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only for a value that matches none of the cases, which is then treated as linear.
    return t;
}

}  // namespace engine
