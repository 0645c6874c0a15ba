#pragma once

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldHook.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Counts the player's XP and levels. XP arrives through static hooks; reaching the requirement
// levels up at once and opens the power choice half a second later.
class PlayerLevelSystem : public engine::Component {
public:
    int xpToLevelUp = 100;
    float xpCoefficient = 1.09f;
    int baseXPAmount = 100;
    int currentXp = 0;
    int currentLevel = 0;

    inline static engine::WorldHook<int> OnEnemyKilled;
    inline static engine::WorldHook<int> OnReceiveXP;
    inline static engine::WorldHook<> OnBeginChoosePower;
    inline static engine::WorldHook<> OnEndChoosePower;
    inline static engine::WorldHook<> OnLevelUp;

    int CurrentXp() const { return currentXp; }
    int XPToLevelUp() const { return xpToLevelUp; }
    int CurrentLevel() const { return currentLevel; }
    // The last level-up came from the XP every level starts with, not from play: it is the
    // choice of the first power, with no fanfare.
    bool LevelUpIsStartGrant() const { return _startGrantLevelUp; }

    void ResetLevel();
    // A player who carries a run's level into a new level has had the start grant already.
    void SkipStartGrant();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void EnemyKilled(int xpAmount) { AddXp(xpAmount); }
    void ReceiveXp(int amount) { AddXp(amount); }
    void HidePowerOptions();
    void AddXp(int amount);
    void LevelUp();
    void ShowPowerOptions();
    engine::Routine GrantStartXp();

    engine::RoutineHandle _startGrant;
    bool _grantingStart = false;
    bool _startGrantLevelUp = false;
};

} // namespace game
