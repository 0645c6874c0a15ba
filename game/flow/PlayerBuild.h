#pragma once

#include <string>
#include <vector>

namespace game {

class PlayerController;
class Power;
class PowersDB;

// What the player holds that a run carries from one level to the next: the powers (each with how
// many times it was chosen, which fixes its state and improvements), the dash capacity, and the
// player's level and XP. Health is not carried: every level starts the player whole.
struct PlayerBuild {
    struct HeldPower {
        std::string name; // the power's powerName
        int picks = 1;    // 1: Base; 2 to n + 1: Improvement; n + 2: Evolution

        bool operator==(const HeldPower&) const = default;
    };

    std::vector<HeldPower> powers; // in the order they were first chosen
    int dashCount = 0;             // 0: the capacity the level authors
    int level = 0;
    int xp = 0;
    int xpToLevelUp = 100;

    // A build nobody has played with yet: the start grant is still to come.
    bool IsFresh() const { return level == 0 && powers.empty(); }
    bool operator==(const PlayerBuild&) const = default;

    static PlayerBuild Capture(const PlayerController& player);
    // Hands this build to a player that has just been reset for a level: each power is chosen
    // again as often as it was, from the catalogue's templates, so every power sets itself up as a
    // fresh pick would. Powers the catalogue no longer holds are left out. Returns how many were.
    int ApplyTo(PlayerController& player, const PowersDB& catalogue) const;

    // How many choices of a power bring it to its present state.
    static int Picks(const Power& power);
    // The most choices a power can take: its evolution.
    static int MostPicks(const Power& power);
};

} // namespace game
