#pragma once

#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

// Originals to copies while a tree is cloned: references into the original tree are redirected
// to the copy; references to anything outside it stay as they are.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { _map[original.id()] = &copy; }
    Object* Find(ObjectId original) const {
        const auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<ObjectId, Object*> _map;
};

} // namespace engine
