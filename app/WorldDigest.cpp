/*
 * Folds a world's state into one running hash, in the order objects, health, level progress,
 * powers. FNV-1a depends on order, so the same values visited in another sequence digest
 * differently. The final digest hashes the first one's hex text together with the clock's
 * readings.
 */
#include "app/WorldDigest.h"

#include "engine/core/World.h"
#include "game/core/Hittable.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"

#include "app/Fnv1a.h"

namespace app {

nlohmann::json WorldDigest(const engine::World& world) {
    Fnv1a hash;
    int objects = 0;
    for (const auto& object : world.Objects()) {
        // Skipped objects count neither in the hash nor in `objects`.
        if (object->isBeingDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        ++objects;
        hash.Add(object->name());
        const engine::Vec3 at = object->transform().position();
        hash.AddValue(at.x);
        hash.AddValue(at.y);
        hash.AddValue(at.z);
    }
    for (const game::Hittable* hittable : world.FindObjectsOfType<game::Hittable>()) {
        hash.AddValue(hittable->currentHealth);
        hash.AddValue(hittable->isAlive);
    }
    // Both stay 0 in the JSON without a level system; with several, each is hashed but the last
    // one's numbers are reported.
    int xp = 0;
    int level = 0;
    for (const game::PlayerLevelSystem* levels : world.FindObjectsOfType<game::PlayerLevelSystem>()) {
        xp = levels->CurrentXp();
        level = levels->CurrentLevel();
        hash.AddValue(xp);
        hash.AddValue(level);
        hash.AddValue(levels->XPToLevelUp());
    }
    nlohmann::json powers = nlohmann::json::array();
    for (const game::PlayerController* player : world.FindObjectsOfType<game::PlayerController>()) {
        for (const auto& power : player->activePowers) {
            hash.Add(power->powerName);
            hash.AddValue(power->currentPowerState);
            hash.AddValue(power->currentImprovementCount);
            // The JSON lists names alone; a change of stage shows only in the digest.
            powers.push_back(power->powerName);
        }
    }
    return {{"digest", hash.Hex()}, {"objects", objects}, {"xp", xp}, {"level", level}, {"powers", powers}};
}

std::string FinalDigest(const engine::World& world) {
    Fnv1a hash;
    hash.Add(WorldDigest(world)["digest"].get<std::string>());
    hash.AddValue(world.clock().frameCount());
    hash.AddValue(world.clock().time());
    hash.AddValue(world.clock().unscaledTime());
    return hash.Hex();
}

} // namespace app
