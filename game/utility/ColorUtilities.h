#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace game {

// Colours; a channel left empty keeps its value.
class ColorUtilities {
public:
    static engine::Color Change(engine::Color color, std::optional<float> r = {}, std::optional<float> g = {},
                                std::optional<float> b = {}, std::optional<float> a = {});
    static engine::Color ChangeAlpha(engine::Color color, float a);
};

} // namespace game
