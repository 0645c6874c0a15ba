#pragma once

#include <string>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldLoader;
class Object;
class TypeBuilder;
} // namespace engine

namespace game {

// Keeps one of the player's on/off settings in the store beyond the sound and vibration switches
// (the damage numbers): read on creation, 1 for on and 0 for off, written when the scene calls Save
// (the pause menu closing). Nothing stored leaves the variable as authored.
class StoredSwitch : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<bool>> variable;
    std::string key;

    void Awake() override;
    void Save();

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
