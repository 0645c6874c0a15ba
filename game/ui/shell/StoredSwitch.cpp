/*
 * Carries one shared boolean to and from the key-value store: Awake reads it, Save writes it.
 * Nothing here watches the variable, so a change reaches the store only when Save is called.
 */
#include "game/ui/shell/StoredSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/store/KeyValueStore.h"

namespace game {

void StoredSwitch::Awake() {
    engine::SharedVariable<bool>* setting = variable.get();
    const auto& store = gameObject().world().GetService<engine::KeyValueStore>();
    // Without the HasKey test, a missing key would still overwrite the variable's authored value.
    if (setting != nullptr && store.HasKey(key)) {
        // As the sound switch reads its key: exactly 1 is on.
        setting->SetValue(store.GetInt(key) == 1);
    }
}

void StoredSwitch::Save() {
    if (const engine::SharedVariable<bool>* setting = variable.get()) {
        // Writing creates the key, so after a first Save the stored value wins over the authored
        // one in Awake, even if the player never changed the setting.
        gameObject().world().GetService<engine::KeyValueStore>().SetInt(key, setting->Value() ? 1 : 0);
    }
}

void StoredSwitch::Describe(engine::TypeBuilder& t) {
    t.Field("variable", &StoredSwitch::variable);
    t.Field("key", &StoredSwitch::key);
    t.Operation("Save", &StoredSwitch::Save);
    t.Validate(&StoredSwitch::Validate);
}

void StoredSwitch::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& stored = static_cast<const StoredSwitch&>(self);
    engine::RequireAssigned(loader, stored.variable.wasAssigned(), "variable");
    engine::RequireAssigned(loader, !stored.key.empty(), "key");
}

} // namespace game
