#pragma once
// Ease: the shapes of a tween's progress over its normalized time. Each ease is a pure
// function of t in [0, 1] that starts at 0 and ends at 1; back and elastic ones pass beyond
// that range on the way.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress at t (clamped to [0, 1]); exactly 0 at t = 0 and exactly 1 at t = 1.
// overshootOrAmplitude: how far back eases overshoot (InOutBack scales it by 1.525), or the
// amplitude of elastic eases (values below 1 act as 1). period: the elastic period as a
// fraction of the duration; 0 picks the default (0.3, and 0.45 for InOutElastic).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

}  // namespace engine
