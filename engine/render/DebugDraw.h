#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color;
    // Unscaled time after which the line is gone.
    double until = 0.0;
};

// Lines for the development view. Off by default: while nobody shows them, drawing costs one
// branch and keeps nothing.
class DebugDraw {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Shown for `seconds` of unscaled time (at least the current frame).
    static void Line(const Vec3& from, const Vec3& to, const Color& color, float seconds);
    // The lines still showing; expired ones are dropped here.
    static const std::vector<DebugLine>& Lines();
    static void Clear();
};

} // namespace engine
