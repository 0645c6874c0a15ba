#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The values one world keeps behind static names (the game's hooks, its instances, a few engine
// settings): one slot per WorldLocal, its value made on first use. Values go last made first, once
// every object of the world has gone, so an object's OnDestroy can still leave a hook.
class WorldLocals {
public:
    WorldLocals() = default;
    ~WorldLocals();
    WorldLocals(const WorldLocals&) = delete;
    WorldLocals& operator=(const WorldLocals&) = delete;

    // The current world's values; outside any world, this thread's own.
    static WorldLocals& Current();

    // A new slot, for a WorldLocal being made. Slots are never given back.
    static std::size_t ReserveSlot();

    // The value in `slot`, made by `make()` (a std::unique_ptr<T>) when there is none yet.
    template <class T, class Make> T& Get(std::size_t slot, Make&& make) {
        if (slot < _values.size() && _values[slot] != nullptr) {
            return *static_cast<T*>(_values[slot]);
        }
        std::unique_ptr<T> made = make();
        T* value = made.release();
        Keep(slot, value, [](void* p) { delete static_cast<T*>(p); });
        return *value;
    }

    // Destroys every value now, last made first (a world calls it after its objects have gone).
    void Clear();

private:
    using Destroy = void (*)(void*);
    void Keep(std::size_t slot, void* value, Destroy destroy);

    std::vector<void*> _values; // by slot; null until made
    std::vector<std::pair<void*, Destroy>> _made;
};

} // namespace engine
