#pragma once

#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace engine {

// Weak reference to an engine object. Reads as absent once its target has been freed, so a
// destroyed object counts as "none" wherever a Ref is tested.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _id(target ? static_cast<const Object*>(target)->id() : NoObject) {}

    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return _ptr != nullptr && ObjectTable::IsLive(_id) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return _id; }
    // True when the reference was set to something, alive or not.
    bool wasAssigned() const { return _id != NoObject; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* _ptr = nullptr;
    ObjectId _id = NoObject;
};

} // namespace engine
