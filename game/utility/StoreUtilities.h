#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

// Stored settings: a flag kept as the integer 1 or 0.
class StoreUtilities {
public:
    static bool StoreGetBool(const engine::KeyValueStore& store, const std::string& key, bool defaultValue);
    static void StoreSetBool(engine::KeyValueStore& store, const std::string& key, bool value);
};

} // namespace game
