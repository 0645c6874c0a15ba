/*
 * Registers two settings that share one check and differ only in the Clock setter they call. The
 * value is checked when read, but the clock changes only when the returned action is applied to a
 * world.
 */
#include "engine/content/TimeSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/registry/SettingsRegistry.h"

namespace engine {

namespace {

SettingsRegistry::Section SecondsSection(void (Clock::*set)(float)) {
    return [set](const nlohmann::json& value, const std::string& pointer,
                 const SettingsRegistry::Fail& fail) -> std::optional<SettingsRegistry::Apply> {
        // Both limits are allowed. The comparisons are negated so that NaN, for which they are
        // false, would be refused too.
        if (!value.is_number() || !(value.get<double>() >= TimeSettings::kMinimumSeconds) ||
            !(value.get<double>() <= TimeSettings::kMaximumSeconds)) {
            fail(pointer, "expected a number of seconds from 0.001 to 1");
            return std::nullopt;
        }
        const float seconds = value.get<float>();
        // Captures copies, so the action does not depend on the JSON value still existing when it
        // runs.
        return [set, seconds](World& world) { (world.clock().*set)(seconds); };
    };
}

} // namespace

void TimeSettings::Register() {
    SettingsRegistry& registry = SettingsRegistry::Instance();
    registry.Register("fixedDeltaTime", SecondsSection(&Clock::setFixedDeltaTime));
    registry.Register("maximumDeltaTime", SecondsSection(&Clock::setMaximumDeltaTime));
}

} // namespace engine
