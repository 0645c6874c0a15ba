#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// An RGBA8 picture, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // (x, y) from the top-left; 0..1 components. Out of range reads transparent black.
    Color At(int x, int y) const;
    bool SavePng(const std::string& path) const;
    // False, with the reason in `error`, when the file cannot be written completely.
    bool SavePng(const std::string& path, std::string& error) const;
};

} // namespace engine
