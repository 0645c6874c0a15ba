/*
 * Finds a preset's text by searching the EnumNames table, with "None" for an unlisted value.
 */
#include "engine/haptics/HapticPreset.h"

namespace engine {

const char* ToString(HapticPreset preset) {
    for (const auto& [value, name] : EnumNames<HapticPreset>::values) {
        if (value == preset) {
            // The names view string literals, so data() is null-terminated.
            return name.data();
        }
    }
    return "None";
}

} // namespace engine
