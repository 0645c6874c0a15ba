/*
 * Answers whether a screen point or a finger lies on the interface. Rectangles and hit tests sit
 * in two lists keyed by address and searched in order, and a point counts as soon as one entry
 * accepts it. A finger is first turned into a point through the touches InputSystem reports.
 */
#include "engine/input/PointerOverInterface.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine {

void PointerOverInterface::Register(const void* element, const Rect& screenRect) {
    for (auto& [key, rect] : _elements) {
        if (key == element) {
            rect = screenRect;
            return;
        }
    }
    _elements.emplace_back(element, screenRect);
}

void PointerOverInterface::Unregister(const void* element) {
    std::erase_if(_elements, [element](const auto& entry) { return entry.first == element; });
}

bool PointerOverInterface::IsRegistered(const void* element) const {
    return std::any_of(_elements.begin(), _elements.end(),
                       [element](const auto& entry) { return entry.first == element; });
}

void PointerOverInterface::SetHitTest(const void* key, std::function<bool(const Vec2&)> test) {
    // Dropping the old entry first keeps at most one test per key.
    RemoveHitTest(key);
    _hitTests.emplace_back(key, std::move(test));
}

void PointerOverInterface::RemoveHitTest(const void* key) {
    std::erase_if(_hitTests, [key](const auto& entry) { return entry.first == key; });
}

bool PointerOverInterface::IsPointOverInterface(const Vec2& screenPoint) const {
    // Rectangles are tried first, so the tests run only when none of them contains the point.
    return std::any_of(_elements.begin(), _elements.end(),
                       [&screenPoint](const auto& entry) { return entry.second.Contains(screenPoint); }) ||
           std::any_of(_hitTests.begin(), _hitTests.end(),
                       [&screenPoint](const auto& entry) { return entry.second(screenPoint); });
}

bool PointerOverInterface::IsPointerOverInterface(int fingerId) const {
    const Touch* touch = _world.GetService<InputSystem>().FindTouch(fingerId);
    // A finger that is not reported has no position, so the answer is false.
    return touch != nullptr && IsPointOverInterface(touch->position);
}

} // namespace engine
