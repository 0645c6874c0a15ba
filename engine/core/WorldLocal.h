#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/WorldLocals.h"

namespace engine {

// A value that each world has its own of, behind one static name: what reads as a process-wide
// static is the current world's (outside any world, the thread's). Declare it as a static member
// or a namespace-scope object, so its slot is taken before any thread starts.
template <class T> class WorldLocal {
public:
    WorldLocal() : _slot(WorldLocals::ReserveSlot()) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& get() const {
        return WorldLocals::Current().Get<T>(_slot, [] { return std::make_unique<T>(); });
    }
    // With `initial` copied into each world's first value.
    T& get(const T& initial) const {
        return WorldLocals::Current().Get<T>(_slot, [&initial] { return std::make_unique<T>(initial); });
    }

private:
    std::size_t _slot;
};

} // namespace engine
