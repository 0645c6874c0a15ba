/*
 * Keeps timed debug lines per world, adding them only while drawing is enabled and dropping
 * expired ones when the list is read.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/WorldValue.h"

namespace engine {

namespace {
struct DebugState {
    bool enabled = false;
    std::vector<DebugLine> lines;
};

// Each world draws and shows its own lines.
WorldValue<DebugState> debugState;

DebugState& state() {
    return debugState.get();
}
} // namespace

bool DebugDraw::Enabled() {
    return state().enabled;
}

void DebugDraw::SetEnabled(bool enabled) {
    state().enabled = enabled;
    if (!enabled) {
        state().lines.clear();
    }
}

void DebugDraw::Line(const Vec3& from, const Vec3& to, const Color& color, float seconds) {
    if (!state().enabled) {
        return;
    }
    // Negative durations count as zero, giving an expiry of now.
    state().lines.push_back({from, to, color, Time::unscaledTime() + std::max(0.0f, seconds)});
}

const std::vector<DebugLine>& DebugDraw::Lines() {
    const double now = Time::unscaledTime();
    // The strict comparison keeps a line whose expiry equals now, so a zero-second line still
    // shows in the frame that drew it.
    std::erase_if(state().lines, [now](const DebugLine& line) { return line.until < now; });
    return state().lines;
}

void DebugDraw::Clear() {
    state().lines.clear();
}

} // namespace engine
