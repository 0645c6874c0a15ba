/*
 * Packs the library's pictures into one square texture and remembers where each landed. Update
 * rebuilds pixels and places together when the library's revision changes, and Find then looks a
 * name up in those places. Both uploads go to the same texture object, so its id stays the same
 * across rebuilds.
 */
#include "engine/render/gl/SpriteSheet.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

SpriteSheet::SpriteSheet() {
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    // A single transparent texel makes the texture complete and samplable before the first Update.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
}

void SpriteSheet::Update(const SpriteLibrary& library) {
    if (library.revision() == _revision) {
        return;
    }
    _revision = library.revision();
    // Pointers handed out earlier by Find dangle from here on.
    _places.clear();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (const auto& [name, picture] : library.sprites()) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > kSize - 2) {
            continue;
        }
        // Starts a new shelf below the tallest picture of the last one: after a shelf at y = 1
        // with height 50, the next begins at 52.
        if (x + picture.width + 1 > kSize) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        // Only this picture is dropped; a shorter one later may still fit.
        if (y + picture.height + 1 > kSize) {
            Log::Warning("sprites: no room left on the sheet for \"" + name + "\"");
            continue;
        }
        for (int row = 0; row < picture.height; ++row) {
            const auto from = picture.rgba.begin() + static_cast<std::ptrdiff_t>(row) * picture.width * 4;
            std::copy(from, from + picture.width * 4,
                      pixels.begin() + (static_cast<std::ptrdiff_t>(y + row) * kSize + x) * 4);
        }
        const float size = static_cast<float>(kSize);
        // A picture 100 wide at x = 1 spans u from 1/1024 to 101/1024.
        _places[name] =
            Rect{Vec2(static_cast<float>(x), static_cast<float>(y)) / size,
                 Vec2(static_cast<float>(x + picture.width), static_cast<float>(y + picture.height)) / size};
        x += picture.width + 1;
        shelf = std::max(shelf, picture.height);
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

const Rect* SpriteSheet::Find(const std::string& name) const {
    const auto found = _places.find(name);
    return found != _places.end() ? &found->second : nullptr;
}

} // namespace engine
