#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/render/PixelImage.h"

namespace engine {

// Pictures that interface images name by sprite ("card-new", "icon-electric-bolt"), beside the
// renderer's built-in shapes ("", "rounded", "circle"). Whoever owns the art paints it into the
// world's library, usually at start-up; the renderer draws an image whose sprite is here from the
// picture, tinted by the image's colour, and a name it does not know as a plain rectangle.
class SpriteLibrary : public WorldService {
public:
    explicit SpriteLibrary(World&) {}

    // Replaces a sprite of the same name.
    void Add(const std::string& name, PixelImage picture);
    const PixelImage* Find(const std::string& name) const;
    const std::map<std::string, PixelImage>& sprites() const { return _sprites; }
    // Grows with every change, so a renderer knows when to upload the pictures again.
    std::uint64_t revision() const { return _revision; }

private:
    std::map<std::string, PixelImage> _sprites;
    std::uint64_t _revision = 0;
};

} // namespace engine
