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

} // namespace game
