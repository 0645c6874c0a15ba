/*
 * Keeps components sorted by creation order while the walked vector keeps its layout between calls
 * to Settle. Add only queues and Remove only blanks an entry, so an index held by a running walk
 * stays valid; Settle then merges the queue and sweeps out the blanks.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace {
bool Earlier(const auto& item, std::uint64_t order) {
    return item.order < order;
}
} // namespace

// The world lists a component once (its _listed flag), so no duplicate test is needed here.
void ComponentList::Add(Component& component) {
    _pending.push_back(&component);
}

void ComponentList::Remove(Component& component) {
    if (!_pending.empty()) {
        std::erase(_pending, &component);
    }
    const auto it = std::lower_bound(_items.begin(), _items.end(), component.creationOrder(), Earlier<Item>);
    if (it != _items.end() && it->component == &component) {
        // The blank entry keeps its order, so binary search still works and Settle can find the
        // same place again.
        it->component = nullptr;
        _hasHoles = true;
    }
}

void ComponentList::Settle() {
    for (Component* component : _pending) {
        const std::uint64_t order = component->creationOrder();
        const auto it = std::lower_bound(_items.begin(), _items.end(), order, Earlier<Item>);
        if (it != _items.end() && it->order == order) {
            it->component = component; // back into its own hole
        } else {
            _items.insert(it, Item{order, component});
        }
    }
    _pending.clear();
    if (_hasHoles) {
        std::erase_if(_items, [](const Item& item) { return item.component == nullptr; });
        _hasHoles = false;
    }
}

} // namespace engine
