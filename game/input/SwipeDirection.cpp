#include "game/input/SwipeDirection.h"

namespace game {

const char* ToString(SwipeDirection direction) {
    for (const auto& [value, name] : engine::EnumNames<SwipeDirection>::values) {
        if (value == direction) {
            return name.data();
        }
    }
    return "?";
}

} // namespace game
