#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Rect.h"

namespace engine {

// Screen rectangles of the interface elements that take pointer events, so that game code can
// tell whether a finger is on the interface rather than on the arena. Elements register under
// their own address and unregister when they stop taking the pointer; the interface answers through
// a hit test of its own (see SetHitTest).
class PointerOverInterface : public WorldService {
public:
    explicit PointerOverInterface(World& world) : _world(world) {}

    // Registering again moves the element's rectangle.
    void Register(const void* element, const Rect& screenRect);
    void Unregister(const void* element);
    bool IsRegistered(const void* element) const;
    std::size_t count() const { return _elements.size(); }

    // A test that layers above this one answer for their own elements (the interface's images),
    // asked on every query; registering again under the same key replaces it.
    void SetHitTest(const void* key, std::function<bool(const Vec2& screenPoint)> test);
    void RemoveHitTest(const void* key);

    bool IsPointOverInterface(const Vec2& screenPoint) const;
    // Whether the finger is reported this frame and its position is on a registered element.
    bool IsPointerOverInterface(int fingerId) const;

private:
    World& _world;
    std::vector<std::pair<const void*, Rect>> _elements;
    std::vector<std::pair<const void*, std::function<bool(const Vec2&)>>> _hitTests;
};

} // namespace engine
