/*
 * Reduces a live player to plain values and plays them back onto a later player. Capture turns
 * each power's state into a number of picks; ApplyTo finds the power by name in the catalogue and
 * adds it that many times, in list order, then writes dash capacity, level and XP. Both tolerate a
 * player without a movement or level component.
 */
#include "game/flow/PlayerBuild.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/Power.h"
#include "game/powers/PowersDB.h"

namespace game {

namespace {
const Power* Template(const PowersDB& catalogue, const std::string& name) {
    for (const auto& entry : catalogue.powers) {
        if (const Power* power = entry.get(); power != nullptr && power->powerName == name) {
            return power;
        }
    }
    return nullptr;
}
} // namespace

// Inverse of choosing: with three improvements, Base gives 1, improvement counts 1 to 3 give 2 to
// 4, and Evolution gives 5.
int PlayerBuild::Picks(const Power& power) {
    switch (power.currentPowerState) {
    case PowerState::None:
        return 0;
    case PowerState::Base:
        return 1;
    case PowerState::Improvement:
        return power.currentImprovementCount + 1;
    case PowerState::Evolution:
        return MostPicks(power);
    }
    return 0;
}

// One base pick, the improvements and one evolution: 3 improvements make 5, 0 make 3.
int PlayerBuild::MostPicks(const Power& power) {
    // An improvement count of 0 still takes one improvement before the evolution.
    return std::max(power.improvementsCount, 1) + 2;
}

PlayerBuild PlayerBuild::Capture(const PlayerController& player) {
    PlayerBuild build;
    for (const auto& power : player.activePowers) {
        if (power && Picks(*power) > 0) {
            build.powers.push_back({power->powerName, Picks(*power)});
        }
    }
    if (const PlayerMovement* movement = player.movement.get()) {
        build.dashCount = movement->dashCount;
    }
    if (const PlayerLevelSystem* levels = player.levelSystem.get()) {
        build.level = levels->currentLevel;
        build.xp = levels->currentXp;
        build.xpToLevelUp = levels->xpToLevelUp;
    }
    return build;
}

int PlayerBuild::ApplyTo(PlayerController& player, const PowersDB& catalogue) const {
    int applied = 0;
    for (const HeldPower& held : powers) {
        const Power* power = Template(catalogue, held.name);
        if (power == nullptr) {
            engine::Log::Warning("The run held the power \"" + held.name +
                                 "\", which the catalogue no longer lists: it is left out");
            continue;
        }
        // The pick count may come from the store, so it is fitted to the present catalogue: 9
        // picks of a power that takes 5 become 5.
        const int picks = std::clamp(held.picks, 1, MostPicks(*power));
        for (int pick = 0; pick < picks; ++pick) {
            // Every pick hands over its own clone, which leaves the catalogue's template out of
            // the player's hands.
            player.AddPower(power->Clone());
        }
        ++applied;
    }
    // A dashCount of 0 leaves the player's own capacity alone; otherwise the dashes also start
    // full.
    if (PlayerMovement* movement = player.movement.get(); movement != nullptr && dashCount > 0) {
        movement->SetDashCount(dashCount);
        movement->dashesAvailable = dashCount;
    }
    if (PlayerLevelSystem* levels = player.levelSystem.get()) {
        levels->currentLevel = level;
        levels->currentXp = xp;
        levels->xpToLevelUp = xpToLevelUp;
    }
    return applied;
}

} // namespace game
