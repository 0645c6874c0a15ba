#pragma once

#include <string>
#include <vector>

#include "game/flow/LevelFigures.h"
#include "game/flow/PlayerBuild.h"

namespace engine {
class KeyValueStore;
}

namespace game {

// A run is the level set played in order with one build that grows from level to level. This is
// what a run holds as a level begins, and all the store knows of it: written at every level start,
// so that a relaunch (or a resume after the app was killed) plays that level again with the build
// and the figures the player had as it began.
//
// Store keys (integers):
//   RunLevel                 the level index this state starts; absent: no run under way
//   RunPlayerLevel, RunPlayerXp, RunPlayerXpToLevelUp, RunDashCount
//   RunPowerCount            how many powers are held
//   RunPower.<powerName>     the power's place in the order of choice, from 1; absent: not held
//   RunPicks.<powerName>     how many times it was chosen
//   RunLevelsWon, RunKills, RunSeconds, RunDealt, RunTaken, RunXp   the run's figures so far
//   BestRunLevelsWon, BestRunKills, BestRunSeconds, BestRunDealt, BestRunTaken, BestRunXp   the best run
// Powers are stored by name, so a catalogue reordered between versions still reads an old run; a
// power the catalogue no longer lists is not read back.
class RunState {
public:
    int levelIndex = -1; // the level this state starts; -1: none
    PlayerBuild build;
    RunFigures figures;

    bool Starts(int index) const { return levelIndex >= 0 && levelIndex == index; }
    bool operator==(const RunState&) const = default;

    // `powerNames`: every power the catalogue lists, so that powers no longer held are cleared.
    void Save(engine::KeyValueStore& store, const std::vector<std::string>& powerNames) const;
    // The stored run; levelIndex -1 when there is none. Values out of range are brought back in.
    static RunState Load(const engine::KeyValueStore& store, const std::vector<std::string>& powerNames);

    static RunFigures LoadBest(const engine::KeyValueStore& store);
    static void SaveBest(engine::KeyValueStore& store, const RunFigures& best);

    static constexpr const char* kLevelKey = "RunLevel";
};

} // namespace game
