#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A value over time through keys, straight between them and flat beyond the ends. With no keys
// it reads 0; the default runs straight from (0, 0) to (1, 1).
struct AnimationCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        bool operator==(const Key&) const = default;
    };

    // Sorted by time.
    std::vector<Key> keys{{0.0f, 0.0f}, {1.0f, 1.0f}};

    float Evaluate(float time) const {
        if (keys.empty()) {
            return 0.0f;
        }
        if (time <= keys.front().time) {
            return keys.front().value;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (time <= b.time) {
                const float span = b.time - a.time;
                return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
            }
        }
        return keys.back().value;
    }

    bool operator==(const AnimationCurve&) const = default;
};

} // namespace engine
