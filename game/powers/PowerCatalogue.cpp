/*
 * Looks powers up by name and checks lists of power templates. Class names come from the type
 * registry, while a player's copies and content entries are matched by powerName, so a power's two
 * names serve different lookups.
 */
#include "game/powers/PowerCatalogue.h"

#include <set>

#include "engine/registry/FieldLoader.h"
#include "game/player/PlayerController.h"
#include "game/powers/Power.h"

namespace game {

std::string PowerCatalogue::ClassName(const Power& power) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Of(power);
    return info != nullptr ? info->name : std::string();
}

Power* PowerCatalogue::Owned(const PlayerController* player, const std::string& powerName) {
    if (player == nullptr) {
        return nullptr;
    }
    for (const auto& power : player->activePowers) {
        if (power && power->powerName == powerName) {
            return power.get();
        }
    }
    return nullptr;
}

void PowerCatalogue::ValidateList(const std::vector<engine::Ref<Power>>& powers,
                                  engine::FieldLoader& loader) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        engine::FieldPath entry(loader, std::to_string(i));
        const Power* power = powers[i].get();
        if (power == nullptr) {
            loader.Fail("empty entry: every entry names a power template");
            continue;
        }
        // insert leaves the set unchanged for a repeat, so a name listed three times is reported
        // at its second and third entries.
        if (!names.insert(power->powerName).second) {
            loader.Fail("power \"" + power->powerName + "\" is listed twice");
        }
    }
}

} // namespace game
