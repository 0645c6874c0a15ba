#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// One dispatch list of the frame (fixed update, update, late update): the running components, in
// creation order. Removal leaves a hole; additions wait in a queue. Both are settled by Settle(),
// which the world calls only between phases, so the list can change while it is walked and a
// component is never called twice in one walk.
class ComponentList {
public:
    void Add(Component& component);
    void Remove(Component& component);
    void Settle();

    std::size_t size() const { return _items.size(); }
    Component* operator[](std::size_t i) const { return _items[i].component; }

private:
    struct Item {
        std::uint64_t order;
        Component* component;
    };

    std::vector<Item> _items;
    std::vector<Component*> _pending;
    bool _hasHoles = false;
};

} // namespace engine
