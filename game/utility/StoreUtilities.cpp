/*
 * Reads and writes flags through an integer store.
 */
#include "game/utility/StoreUtilities.h"

#include "engine/store/KeyValueStore.h"

namespace game {

bool StoreUtilities::StoreGetBool(const engine::KeyValueStore& store, const std::string& key,
                                  bool defaultValue) {
    // The default takes the same 1 or 0 form; stored integers other than 1 read as false.
    return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoreUtilities::StoreSetBool(engine::KeyValueStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

} // namespace game
