#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/WorldLocal.h"

namespace engine {

// A static value that is the current world's own, starting at `initial` in every world. Reads and
// assigns as a T at the call site; a container also lends its size, elements and iterators.
template <class T> class WorldValue {
public:
    WorldValue() = default;
    explicit WorldValue(T initial) : _initial(std::move(initial)) {}

    T& get() const { return _value.get(_initial); }
    operator T&() const { return get(); }
    T* operator->() const { return &get(); }
    WorldValue& operator=(T value) {
        get() = std::move(value);
        return *this;
    }

    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    auto size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    decltype(auto) back() const { return get().back(); }
    decltype(auto) operator[](std::size_t i) const { return get()[i]; }
    template <class V> void push_back(V&& value) const { get().push_back(std::forward<V>(value)); }
    void clear() const { get().clear(); }

private:
    T _initial{};
    WorldLocal<T> _value;
};

} // namespace engine
