#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// The table of live objects of this thread (a world and its objects stay on the thread that made
// them). Slots are reused with a new generation, so a stale id never finds the object that took
// its slot.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Find(ObjectId id);

    static bool IsLive(ObjectId id) {
        const auto index = static_cast<std::uint32_t>(id);
        const auto& s = slots();
        return index < s.size() && s[index].generation == static_cast<std::uint32_t>(id >> 32);
    }

    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    static std::vector<Slot>& slots();
    static std::vector<std::uint32_t>& freeList();
};

} // namespace engine
