#pragma once

#include <cstdint>

namespace engine {

enum class HorizontalTextAlignment : std::uint8_t { Left, Center, Right };
// Middle centres on the line box; Geometry centres on the bounds of the text's own mesh.
enum class VerticalTextAlignment : std::uint8_t { Top, Middle, Bottom, Geometry };

// Where a text sits in its box: shared by interface labels and world texts.
struct TextAlignment {
    HorizontalTextAlignment horizontal = HorizontalTextAlignment::Center;
    VerticalTextAlignment vertical = VerticalTextAlignment::Middle;

    bool operator==(const TextAlignment&) const = default;
};

} // namespace engine
