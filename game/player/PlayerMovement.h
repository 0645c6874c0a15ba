#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldHook.h"
#include "engine/math/Math.h"

namespace engine {
class NavMeshAgent;
class TypeBuilder;
} // namespace engine

namespace game {

class PlayerController;
class Timer;

// Moves the player: every move is a dash, a straight timed slide to a destination tested against
// the navigation mesh. Owns the dash charges; each dash spends one and starts its own cooldown.
class PlayerMovement : public engine::Component {
public:
    using Completion = std::function<void()>;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<PlayerController> playerController;
    float baseSpeed = 6.0f;
    float dashDuration = 0.4f;
    float dashDistance = 6.0f;
    bool isDashing = false;
    int dashesAvailable = 1;
    int dashCount = 1;
    float dashCooldown = 2.0f;
    int dashDamage = 2;

    // Raised with the new capacity whenever it is set or raised.
    inline static engine::WorldHook<int> OnChangedDashCount;
    // Raised as each dash starts, for the shell's sound and haptics.
    inline static engine::WorldHook<> OnDashStarted;

    float DashDistance() const { return dashDistance; }
    int DashesAvailable() const { return dashesAvailable; }
    int DashCount() const { return dashCount; }
    int DashDamage() const { return dashDamage; }
    float DashCooldownElapsedTime() const { return _dashCooldownElapsedTime; }
    float DashCooldown() const { return dashCooldown; }

    // A fixed-distance dash along `direction` (unit, ground plane); ignored while a dash runs.
    void Dash(const engine::Vec3& direction, Completion OnComplete);
    // A dash of dashDistance × forcePercentage; cuts a running dash short where it stands.
    void Dash(const engine::Vec3& direction, float forcePercentage, Completion OnComplete);

    void ResetMovement();
    void SetDashCount(int count);
    void AddDashCount(int count);
    void AddDashDistance(float value) { dashDistance += value; }
    void SetDashDamage(int amount) { dashDamage = amount; }
    void AddDashDamage(int amount) { dashDamage += amount; }

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void AddDashTimer();
    void DestroyDashTimers();
    void CheckDashCooldown();
    bool IsPlayerAlive() const;
    void BeginDash(const engine::Vec3& direction, float distance, Completion OnComplete, const char* kind);
    engine::Routine CoDash(engine::Vec3 direction, float distance, Completion OnComplete);
    void FinishDash(const Completion& OnComplete);

    float _dashElapsedTime = 0.0f;
    float _dashCooldownElapsedTime = 0.0f;
    float initialDashDistance = 0.0f;
    int initialDashCount = 1;
    std::vector<engine::Ref<Timer>> dashTimers;
    engine::RoutineHandle dashRoutine;
};

} // namespace game
