#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
class FieldLoader;
}

namespace game {

class Power;
class PlayerController;

// How powers are known by name. A new power class joins the game in three steps:
//   1. PowerCatalogue::Register<LaserEyes>("LaserEyes") in RegisterPowerTypes, so content can author
//      templates of the class (content/assets/powers.json, "type": "LaserEyes");
//   2. its template listed in the catalogue asset (PowersDB "Powers") and, for fixed offers, in the
//      powers controller's list;
//   3. its class name placed in the bot's card ranking (app/CardPolicy.cpp).
class PowerCatalogue {
public:
    template <class T> static void Register(const std::string& className) {
        engine::TypeRegistry::Instance().Register<T>(className);
    }

    // The registered class name of a power ("ElectricBolt"), or "" for an unregistered type.
    static std::string ClassName(const Power& power);
    // The player's copy of the power named `powerName` (exact comparison), or null.
    static Power* Owned(const PlayerController* player, const std::string& powerName);

    // Content check of a list of templates: no empty entry and no powerName twice.
    static void ValidateList(const std::vector<engine::Ref<Power>>& powers, engine::FieldLoader& loader);
};

} // namespace game
