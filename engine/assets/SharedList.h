/*
 * Holds items in the order they were added, duplicates included, and raises a hook after an item
 * is added or removed. Listeners therefore already see the changed list.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Hook.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

// A list data asset with count, indexed read, add and remove.
template <class T> class SharedList : public Asset {
public:
    std::size_t Count() const { return _items.size(); }
    // An index past the end throws std::out_of_range, as it does in operator[].
    const T& Get(std::size_t index) const { return _items.at(index); }
    const T& operator[](std::size_t index) const { return _items.at(index); }
    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    void Add(const T& item) {
        _items.push_back(item);
        OnAdded.Raise(item);
    }
    // Removes the first occurrence; false when absent.
    bool Remove(const T& item) {
        const auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) {
            return false;
        }
        // Copied before the erase, because `item` may refer to an element of this very list and
        // would then name another value.
        const T removed = *it;
        _items.erase(it);
        OnRemoved.Raise(removed);
        return true;
    }
    // Raises no OnRemoved, so listeners that mirror the list are not told.
    void Clear() { _items.clear(); }
    const std::vector<T>& Items() const { return _items; }

    Hook<T> OnAdded;
    Hook<T> OnRemoved;

    static void Describe(TypeBuilder& t) { t.Field("items", &SharedList::_items); }

private:
    std::vector<T> _items;
};

} // namespace engine
