/*
 * Maps progress from 0 to 1 onto an eased value for a chosen curve. EaseValue cleans the input and
 * picks the curve; most shapes are written once as an ease-in, and Out and InOut derive the other
 * variants from it. Back and elastic curves leave the 0 to 1 range on the way.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the back eases, about 10 %.
constexpr float kBack = 1.70158f;

float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
float Sine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
// The power alone would give 2^-10 at zero, hence the explicit 0.
float Expo(float t) {
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
// Negative until t passes kBack / (kBack + 1), about 0.63, then climbs to 1.
float Back(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}
// Turns the curve by half a turn: Quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float Out(float t, float (*in)(float)) {
    return 1.0f - in(1.0f - t);
}
// Four parabolas of equal steepness that meet at 1; the added constants are their lowest points.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float ElasticOut(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A sine of period 0.3 around 1, shrinking by half every 0.1 of t.
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
} // namespace

float EaseValue(Ease ease, float t) {
    // NaN is caught first because clamp would pass it through.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's arithmetic gives there.
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return Sine(t);
    case Ease::OutSine:
        return Out(t, Sine);
    case Ease::InOutSine:
        return InOut(t, Sine);
    case Ease::InQuad:
        return Quad(t);
    case Ease::OutQuad:
        return Out(t, Quad);
    case Ease::InOutQuad:
        return InOut(t, Quad);
    case Ease::InCubic:
        return Cubic(t);
    case Ease::OutCubic:
        return Out(t, Cubic);
    case Ease::InOutCubic:
        return InOut(t, Cubic);
    case Ease::InExpo:
        return Expo(t);
    case Ease::OutExpo:
        return Out(t, Expo);
    case Ease::InOutExpo:
        return InOut(t, Expo);
    case Ease::InBack:
        return Back(t);
    case Ease::OutBack:
        return Out(t, Back);
    case Ease::InOutBack:
        return InOut(t, Back);
    case Ease::OutElastic:
        return ElasticOut(t);
    case Ease::OutBounce:
        return BounceOut(t);
    }
    // Reached only by a value outside the listed eases, which is treated as linear.
    return t;
}

} // namespace engine
