#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/render/PixelImage.h"

namespace engine {

// Pictures that interface images name by sprite ("card-new", "icon-electric-bolt"), beside the
// renderer's built-in shapes ("", "rounded", "circle"). Whoever owns the art either adds it painted
// or leaves a painter, which runs the first time the sprite is looked up: a headless run that never
// draws a card never pays for its art. The renderer draws an image whose sprite is here from the
// picture, tinted by the image's colour, and a name it does not know as a plain rectangle.
class SpriteLibrary : public WorldService {
public:
    using Painter = std::function<PixelImage()>;

    explicit SpriteLibrary(World&) {}

    // Replaces a sprite of the same name.
    void Add(const std::string& name, PixelImage picture);
    // Replaces a sprite of the same name with one painted when first looked up.
    void AddPainter(const std::string& name, Painter painter);
    // Whether the name is known, painted or not; paints nothing.
    bool Has(const std::string& name) const { return _sprites.contains(name) || _painters.contains(name); }
    // Paints the sprite first if it is still waiting for its painter.
    const PixelImage* Find(const std::string& name);
    // The sprites painted so far.
    const std::map<std::string, PixelImage>& sprites() const { return _sprites; }
    // Grows with every change, so a renderer knows when to upload the pictures again.
    std::uint64_t revision() const { return _revision; }

private:
    std::map<std::string, PixelImage> _sprites;
    std::map<std::string, Painter> _painters;
    std::uint64_t _revision = 0;
};

} // namespace engine
