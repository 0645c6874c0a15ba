#pragma once

#include <algorithm>

namespace game {

// The value a bar shows `elapsed` seconds into a glide from `from` to `to` that takes
// time / speed seconds.
inline float GlideValue(int from, int to, float elapsed, float time, float speed) {
    const float t = std::clamp(elapsed / (time / speed), 0.0f, 1.0f);
    return static_cast<float>(from) + static_cast<float>(to - from) * t;
}

// A glide is over once the shown value is this close to its target.
inline constexpr float kGlideSettleDistance = 0.1f;

// The whole number a label shows for a glide's value, truncated toward zero. Frame times summed in
// float fall a hair short of whole seconds, so a glide that ends on 19.99998 must still read 20
// (the label is not rewritten once the glide has settled).
inline int GlideLabelValue(float shown) {
    constexpr float kSumError = 1e-3f;
    return static_cast<int>(shown >= 0.0f ? shown + kSumError : shown - kSumError);
}

} // namespace game
