/*
 * Takes over the timing of memory collection and emits a trace record for each pass when tracing
 * is on.
 */
#include "game/utility/GCManualControl.h"

#include <cmath>

#include "engine/core/MemoryCollector.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void GCManualControl::Awake() {
    // The mode is set on the collector itself, not per object, and nothing in this class sets it
    // back.
    engine::MemoryCollector::SetMode(engine::MemoryCollector::Mode::Manual);
}

void GCManualControl::Update() {
    // Also keeps a zero divisor away from fmod, which would return NaN.
    if (collectInterval <= 0) {
        return;
    }
    const double now = engine::Time::time();
    if (std::fmod(now, static_cast<double>(collectInterval)) != 0.0) {
        return;
    }
    engine::MemoryCollector::CollectIncremental(0);
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("collect", {{"time", now}});
    }
}

void GCManualControl::Describe(engine::TypeBuilder& t) {
    t.Field("collectInterval", &GCManualControl::collectInterval).Unit("s");
}

} // namespace game
