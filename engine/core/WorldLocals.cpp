#include "engine/core/WorldLocals.h"

#include <algorithm>
#include <atomic>

#include "engine/core/World.h"

namespace engine {

namespace {
std::atomic<std::size_t>& nextSlot() {
    static std::atomic<std::size_t> next{0};
    return next;
}
} // namespace

WorldLocals::~WorldLocals() {
    Clear();
}

WorldLocals& WorldLocals::Current() {
    if (World* world = World::Current()) {
        return world->locals();
    }
    // Code that runs outside every world (a test's setup, a tool between runs) shares the
    // thread's values.
    thread_local WorldLocals outside;
    return outside;
}

std::size_t WorldLocals::ReserveSlot() {
    return nextSlot().fetch_add(1);
}

void WorldLocals::Keep(std::size_t slot, void* value, Destroy destroy) {
    if (slot >= _values.size()) {
        _values.resize(slot + 1, nullptr);
    }
    _values[slot] = value;
    _made.emplace_back(value, destroy);
}

void WorldLocals::Clear() {
    // A value's destructor may ask for another slot's value; it finds it made afresh, and that one
    // goes in a later round.
    while (!_made.empty()) {
        std::vector<std::pair<void*, Destroy>> made = std::move(_made);
        _made.clear();
        std::fill(_values.begin(), _values.end(), nullptr);
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            it->second(it->first);
        }
    }
}

} // namespace engine
