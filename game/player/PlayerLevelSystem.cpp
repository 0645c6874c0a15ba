#include "game/player/PlayerLevelSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/BetterCoroutine.h"
#include "game/core/GameStatus.h"

namespace game {

namespace {
constexpr int kStartGrant = 100;
constexpr float kStartGrantDelay = 1.0f;
constexpr float kChoiceDelay = 0.5f;

// trunc(base × coefficient^level) in single precision; an overflow gives the most negative int,
// as the float-to-int conversion of the platform the game was tuned on does.
int Requirement(int baseXp, float coefficient, int level) {
    const float value = std::pow(coefficient, static_cast<float>(level)) * static_cast<float>(baseXp);
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX))) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
} // namespace

void PlayerLevelSystem::Awake() {
    OnEnemyKilled.Add(this, &PlayerLevelSystem::EnemyKilled);
    OnReceiveXP.Add(this, &PlayerLevelSystem::ReceiveXp);
    OnEndChoosePower.Add(this, &PlayerLevelSystem::HidePowerOptions);
}

void PlayerLevelSystem::OnDestroy() {
    OnEnemyKilled.Remove(this, &PlayerLevelSystem::EnemyKilled);
    OnReceiveXP.Remove(this, &PlayerLevelSystem::ReceiveXp);
    OnEndChoosePower.Remove(this, &PlayerLevelSystem::HidePowerOptions);
}

void PlayerLevelSystem::Start() {
    _startGrant = StartRoutine(GrantStartXp());
}

void PlayerLevelSystem::SkipStartGrant() {
    StopRoutine(_startGrant);
}

engine::Routine PlayerLevelSystem::GrantStartXp() {
    co_await engine::Seconds{kStartGrantDelay};
    _grantingStart = true;
    ReceiveXp(kStartGrant);
    _grantingStart = false;
}

void PlayerLevelSystem::AddXp(int amount) {
    // One gain gives at most one level; the XP over the requirement is lost. The sum is taken
    // wide: a gem worth 2147483647 must level up, not wrap around.
    const std::int64_t gathered = std::int64_t{currentXp} + amount;
    if (gathered >= xpToLevelUp) {
        LevelUp();
    } else {
        // Below the requirement, so only a negative amount can leave int's range.
        currentXp = static_cast<int>(std::max<std::int64_t>(gathered, INT_MIN));
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("xp", {{"amount", amount}, {"current", currentXp}, {"needed", xpToLevelUp}});
    }
}

void PlayerLevelSystem::LevelUp() {
    const int previousLevel = currentLevel;
    currentXp = 0;
    currentLevel = previousLevel == INT_MAX ? INT_MAX : previousLevel + 1;
    xpToLevelUp = Requirement(baseXPAmount, xpCoefficient, previousLevel);
    _startGrantLevelUp = _grantingStart;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("levelUp", {{"level", currentLevel}, {"next", xpToLevelUp}});
    }
    OnLevelUp.Raise();
    // Each level-up owns its delay (the running routine keeps it alive); nothing merges them.
    BetterCoroutine::CreateCoroutine(this, kChoiceDelay, [this] { ShowPowerOptions(); });
}

void PlayerLevelSystem::ShowPowerOptions() {
    // A level-up just before the end comes due after it: the level is over and its end panel is up,
    // so the choice is dropped rather than pausing a finished game and then playing it on.
    const GameStatus* manager = GameStatus::Current();
    if (manager != nullptr && manager->CurrentState() == GameState::GameOver) {
        engine::Trace::Detail("choiceDropped", [this] { return nlohmann::json{{"level", currentLevel}}; });
        return;
    }
    engine::Trace::Detail("choiceOpen", [this] { return nlohmann::json{{"level", currentLevel}}; });
    OnBeginChoosePower.Raise();
}

void PlayerLevelSystem::HidePowerOptions() {
    engine::Trace::Detail("choiceClose", [this] { return nlohmann::json{{"level", currentLevel}}; });
}

void PlayerLevelSystem::ResetLevel() {
    currentXp = 0;
    currentLevel = 0;
    xpToLevelUp = 100;
}

void PlayerLevelSystem::Describe(engine::TypeBuilder& t) {
    t.Field("xpToLevelUp", &PlayerLevelSystem::xpToLevelUp).Unit("XP");
    t.Field("xpCoefficient", &PlayerLevelSystem::xpCoefficient).Unit("growth per level");
    t.Field("baseXPAmount", &PlayerLevelSystem::baseXPAmount).Unit("XP");
    t.Field("currentXp", &PlayerLevelSystem::currentXp).Unit("XP");
    t.Field("currentLevel", &PlayerLevelSystem::currentLevel).AtLeast(0).Unit("levels");
    t.Operation("ResetLevel", &PlayerLevelSystem::ResetLevel);
}

} // namespace game
