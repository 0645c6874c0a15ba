#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

void ComponentList::Add(Component& component) {
    auto& slot = component._listSlots[static_cast<std::size_t>(_slot)];
    if (slot >= 0) {
        return;
    }
    slot = static_cast<std::int32_t>(_items.size());
    _items.push_back(&component);
}

void ComponentList::Remove(Component& component) {
    auto& slot = component._listSlots[static_cast<std::size_t>(_slot)];
    if (slot < 0) {
        return;
    }
    _items[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    _hasHoles = true;
}

void ComponentList::Compact() {
    if (!_hasHoles) {
        return;
    }
    std::erase(_items, nullptr);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _items[i]->_listSlots[static_cast<std::size_t>(_slot)] = static_cast<std::int32_t>(i);
    }
    _hasHoles = false;
}

} // namespace engine
