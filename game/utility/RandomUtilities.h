#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace game {

// Random values, drawn from the game's one random source.
class RandomUtilities {
public:
    static engine::Vec2 RandomOnUnitCircle();
    static float RandomSign();
    static bool RandomBool();
    // None for an empty list; a single element comes back without drawing.
    template <class T> static std::optional<T> RandomElement(const std::vector<T>& items);
    template <class T> static bool HasElements(const std::vector<T>* items) {
        return items != nullptr && !items->empty();
    }

private:
    static int RandomIndex(int count);
};

template <class T> std::optional<T> RandomUtilities::RandomElement(const std::vector<T>& items) {
    if (items.empty()) {
        return std::nullopt;
    }
    if (items.size() == 1) {
        return items.front();
    }
    return items[static_cast<std::size_t>(RandomIndex(static_cast<int>(items.size())))];
}

} // namespace game
