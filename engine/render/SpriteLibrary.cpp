/*
 * Keeps a sprite name in either the painted pictures or the waiting painters, and moves it from
 * the second to the first when it is first looked up.
 */
#include "engine/render/SpriteLibrary.h"

#include <utility>

namespace engine {

void SpriteLibrary::Add(const std::string& name, PixelImage picture) {
    _painters.erase(name);
    _sprites[name] = std::move(picture);
    ++_revision;
}

void SpriteLibrary::AddPainter(const std::string& name, Painter painter) {
    _sprites.erase(name);
    _painters[name] = std::move(painter);
    ++_revision;
}

const PixelImage* SpriteLibrary::Find(const std::string& name) {
    if (const auto found = _sprites.find(name); found != _sprites.end()) {
        return &found->second;
    }
    const auto waiting = _painters.find(name);
    if (waiting == _painters.end()) {
        return nullptr;
    }
    // Moved out first, so the callable outlives its map entry while it runs.
    const Painter painter = std::move(waiting->second);
    _painters.erase(waiting);
    Add(name, painter());
    return &_sprites.at(name);
}

} // namespace engine
