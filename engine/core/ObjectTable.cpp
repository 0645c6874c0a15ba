/*
 * Hands out ids for objects from thread-local slots and recycles freed slots through a free list.
 * The table stores plain pointers and owns nothing.
 */
#include "engine/core/ObjectTable.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    thread_local std::vector<Slot> table(1); // slot 0 stays empty so that id 0 means "none"
    return table;
}

std::vector<std::uint32_t>& ObjectTable::freeList() {
    thread_local std::vector<std::uint32_t> list;
    return list;
}

ObjectId ObjectTable::Register(Object* object) {
    auto& table = slots();
    auto& free = freeList();
    std::uint32_t index = 0;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.emplace_back();
    }
    table[index].object = object;
    // The first object registered on a thread gets index 1 and generation 1, so its id is
    // 4294967297.
    return (static_cast<ObjectId>(table[index].generation) << 32) | index;
}

void ObjectTable::Unregister(ObjectId id) {
    // Ignores NoObject and ids already unregistered, so no index enters the free list twice.
    if (!IsLive(id)) {
        return;
    }
    const auto index = static_cast<std::uint32_t>(id);
    auto& slot = slots()[index];
    slot.object = nullptr;
    // Skip generation 0 on wrap-around so that no id ever equals NoObject.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    freeList().push_back(index);
}

Object* ObjectTable::Find(ObjectId id) {
    return IsLive(id) ? slots()[static_cast<std::uint32_t>(id)].object : nullptr;
}

std::size_t ObjectTable::LiveCount() {
    // Slot 0 is never live: three registrations and one removal give 4 - 1 - 1 = 2.
    return slots().size() - 1 - freeList().size();
}

} // namespace engine
