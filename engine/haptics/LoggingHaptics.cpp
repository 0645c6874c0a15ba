/*
 * Writes each haptic request to the log as one line of text instead of driving a device.
 */
#include "engine/haptics/LoggingHaptics.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void LoggingHaptics::Play(HapticPreset preset) {
    Log::Info(std::string("haptics (no device): ") + ToString(preset));
}

void LoggingHaptics::PlayContinuous(float intensity, float sharpness, float duration) {
    char line[128];
    // A typical line is about 71 characters; snprintf cuts off anything beyond the buffer and
    // still terminates it.
    std::snprintf(line, sizeof line,
                  "haptics (no device): continuous, intensity %.2f, sharpness %.2f, %.2f s", intensity,
                  sharpness, duration);
    Log::Info(line);
}

void LoggingHaptics::Stop() {
    Log::Info("haptics (no device): continuous stopped");
}

} // namespace engine
