#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// One dispatch list of the frame (start, fixed update, update, late update). Removal leaves a
// hole that is compacted at the end of the frame, so a list can change while it is walked.
class ComponentList {
public:
    explicit ComponentList(int slot) : _slot(slot) {}

    void Add(Component& component);
    void Remove(Component& component);
    void Compact();

    std::size_t size() const { return _items.size(); }
    Component* operator[](std::size_t i) const { return _items[i]; }

private:
    std::vector<Component*> _items;
    int _slot;
    bool _hasHoles = false;
};

} // namespace engine
