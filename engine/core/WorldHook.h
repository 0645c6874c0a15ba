#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Hook.h"
#include "engine/core/WorldLocal.h"

namespace engine {

// A static hook that is the current world's own: subscribers of one world never hear another's
// raises. Reads as a Hook at the call site (Add, Remove, Raise).
template <class... Args> class WorldHook {
public:
    template <class T> void Add(T* target, void (T::*method)(Args...)) { get().Add(target, method); }
    template <class T> void Remove(T* target, void (T::*method)(Args...)) { get().Remove(target, method); }
    void Add(const void* key, std::function<void(Args...)> handler) { get().Add(key, std::move(handler)); }
    void Remove(const void* key) { get().Remove(key); }
    void Raise(Args... args) { get().Raise(args...); }
    std::size_t Count() const { return get().Count(); }
    bool Empty() const { return get().Empty(); }
    void Clear() { get().Clear(); }

    Hook<Args...>& get() const { return _hook.get(); }

private:
    WorldLocal<Hook<Args...>> _hook;
};

} // namespace engine
