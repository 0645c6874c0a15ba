#include "engine/input/TouchPhase.h"

namespace engine {

const char* ToString(TouchPhase phase) {
    for (const auto& [value, name] : EnumNames<TouchPhase>::values) {
        if (value == phase) {
            return name.data();
        }
    }
    return "?";
}

} // namespace engine
