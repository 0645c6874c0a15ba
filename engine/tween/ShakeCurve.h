#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/ShakeSettings.h"

namespace engine {

// The offsets of one shake, drawn once when it starts: it leaves 0, jumps `vibrato` times a second
// with each jump turned back by 180 degrees give or take `randomness`, and lands on 0 at the end.
// The jumps come from the curve's own generator, seeded by the caller, so that a shake (a purely
// visual thing) never draws from the game's random source and a run replays the same.
class ShakeCurve {
public:
    ShakeCurve(const ShakeSettings& settings, float duration, std::uint64_t seed);

    // Offset a fraction 0..1 through the shake (clamped), snapped when the settings ask.
    Vec3 At(float fraction) const;
    const std::vector<Vec3>& waypoints() const { return _points; }

private:
    std::vector<Vec3> _points;
    bool _snapping;
};

} // namespace engine
