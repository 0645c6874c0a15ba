#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SharedList.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldRef.h"
#include "game/flow/LevelFigures.h"
#include "game/flow/RunState.h"

namespace engine {
class KeyValueStore;
class TypeBuilder;
} // namespace engine

namespace game {

class Hittable;
class PowersDB;

// Keeps the run going across the level set. Each level brings a new player; as a level begins
// (after the start of gameplay has reset that player) the keeper hands it the build the run holds:
// the build the last level was won with, or, for another try at the same level, the build it began
// with. A run starts fresh at the first level and whenever the set wraps around. The state each
// level begins with is written to the store (RunState), so a relaunch continues the run there.
// The keeper also counts the level's figures for the end panels and the trace.
class RunKeeper : public engine::Component {
public:
    static RunKeeper* Instance() { return _instance.get(); }

    engine::Ref<engine::SharedVariable<int>> currentLevel;
    engine::Ref<engine::SharedList<engine::Ref<engine::SceneObject>>> levelSet;
    engine::Ref<PowersDB> catalogue;
    // How long a level that starts with a carried build waits before play begins (a fresh run
    // begins with its first power choice instead).
    float playDelay = 1.0f;

    // Bound to the level loader's announcement, after the game manager has started gameplay.
    void BeginLevel();
    // Bound to the level's end.
    void LevelWon();
    void LevelLost();

    const RunState& run() const { return _run; }
    // The level index the keeper last began (-1 before the first), and how many it began.
    int levelInPlay() const { return _levelInPlay; }
    int levelsBegun() const { return _levelsBegun; }
    const LevelFigures& figures() const { return _figures; }
    // The run as it stands at the end of the level (its figures added); the best run so far.
    const RunFigures& runAtEnd() const { return _runAtEnd; }
    const RunFigures& best() const { return _best; }
    // Whether the level that just ended ended the run (the player died, or the last level was won).
    bool runEnded() const { return _runEnded; }
    bool newBest() const { return _newBest; }

    // The level's figures and the powers held, as the level's end events carry them.
    nlohmann::json OutcomeFields() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    RunState StateFor(int index);
    bool InTheSet(int index) const;
    void BeginOutsideTheRun(int index);
    bool TakeLevelEnd();
    void EndRun(bool won);
    void CountDamage(Hittable& target, int amount, bool died);
    void CountXp(int amount);
    std::vector<std::string> PowerNames() const;
    bool IsLastLevel(int index) const;
    engine::KeyValueStore& Store() const;
    engine::Routine BeginPlay(float seconds);

    inline static engine::WorldRef<RunKeeper> _instance;

    RunState _run;
    // The build and figures a won level hands to the next one.
    std::optional<RunState> _carry;
    LevelFigures _figures;
    RunFigures _runAtEnd;
    RunFigures _best;
    int _levelInPlay = -1;
    int _levelsBegun = 0;
    bool _levelOver = false;
    bool _outside = false; // the level in play is not one of the set's
    bool _runEnded = false;
    bool _newBest = false;
    bool _registered = false;
};

} // namespace game
