#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"

namespace engine {

class SpriteLibrary;

// The library's pictures packed into one RGBA texture (shelves of rows, each picture with a pixel
// of clear border so that filtering never bleeds a neighbour in), uploaded again when the library
// changes.
class SpriteSheet {
public:
    static constexpr int kSize = 1024;

    SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    void Update(const SpriteLibrary& library);
    // The picture's corners in texture coordinates (v down from the top row), if it is packed.
    const Rect* Find(const std::string& name) const;
    GLuint texture() const { return _texture; }

private:
    GlTexture _texture;
    std::uint64_t _revision = ~std::uint64_t{0};
    std::map<std::string, Rect> _places;
};

} // namespace engine
