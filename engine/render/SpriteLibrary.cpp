/*
 * Stores pictures by name and counts each Add, replacements included.
 */
#include "engine/render/SpriteLibrary.h"

#include <utility>

namespace engine {

void SpriteLibrary::Add(const std::string& name, PixelImage picture) {
    _sprites[name] = std::move(picture);
    ++_revision;
}

const PixelImage* SpriteLibrary::Find(const std::string& name) const {
    const auto found = _sprites.find(name);
    // Points into the map, so replacing that sprite changes the picture behind it.
    return found != _sprites.end() ? &found->second : nullptr;
}

} // namespace engine
