#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"

namespace engine {

// A static weak reference that is the current world's own (an `_instance` of the game): reads and
// assigns as a Ref at the call site.
template <class T> class WorldRef {
public:
    WorldRef& operator=(T* target) {
        ref() = Ref<T>(target);
        return *this;
    }
    WorldRef& operator=(std::nullptr_t) {
        ref() = Ref<T>();
        return *this;
    }

    T* get() const { return ref().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator Ref<T>() const { return ref(); }
    ObjectId id() const { return ref().id(); }
    bool wasAssigned() const { return ref().wasAssigned(); }

    friend bool operator==(const WorldRef& a, const T* b) { return a.get() == b; }

    Ref<T>& ref() const { return _ref.get(); }

private:
    WorldLocal<Ref<T>> _ref;
};

} // namespace engine
