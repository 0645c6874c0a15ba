#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/GameStatus.h"
#include "game/core/Removal.h"
#include "game/core/Timer.h"
#include "game/core/UtilClass.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
constexpr int kDestinationAttempts = 40;
constexpr float kShortenStep = 0.5f;
constexpr float kShortestDash = 0.5f;
// Far beyond any arena; a longer (or infinite) dash is tried from here, so distances stay numbers.
constexpr float kLongestDash = 1000.0f;

// NaN (0 / 0 from a tuning value) dashes nowhere; too far is as far as any arena goes.
float DefinedDistance(float distance) {
    if (std::isnan(distance)) {
        return 0.0f;
    }
    return std::clamp(distance, 0.0f, kLongestDash);
}

nlohmann::json ToJson(const engine::Vec3& v) {
    return {v.x, v.y, v.z};
}
} // namespace

void PlayerMovement::Awake() {
    initialDashCount = dashCount;
    // The dash moves the player itself; the agent only marks the player on the mesh.
    if (engine::NavMeshAgent* navAgent = agent.get()) {
        navAgent->setEnabled(false);
    }
    initialDashDistance = dashDistance;
}

bool PlayerMovement::IsPlayerAlive() const {
    const PlayerController* controller = playerController.get();
    return controller != nullptr && controller->isAlive;
}

void PlayerMovement::Update() {
    if (IsPlayerAlive()) {
        CheckDashCooldown();
    }
}

void PlayerMovement::CheckDashCooldown() {
    if (!GameStatus::IsPlaying() || !IsPlayerAlive()) {
        return;
    }
    bool searching = true;
    for (const engine::Ref<Timer>& entry : dashTimers) {
        Timer* timer = entry.get();
        if (timer == nullptr) {
            continue;
        }
        timer->UpdateTimer();
        // The bar shows the first charge still coming back.
        if (searching && timer->elapsedTime < timer->duration) {
            _dashCooldownElapsedTime = timer->elapsedTime;
            searching = false;
        }
    }
    // Ended cooldowns have given their charge back; kept, they would make every frame of a long
    // level walk all the dashes it ever had.
    std::erase_if(dashTimers, [](const engine::Ref<Timer>& entry) {
        const Timer* timer = entry.get();
        return timer == nullptr || timer->hasBegunDestroy;
    });
}

void PlayerMovement::AddDashTimer() {
    Timer* timer = Timer::CreateTimer(playerController.get(), dashCooldown, "dashCooldown");
    if (timer == nullptr) {
        return;
    }
    timer->OnComplete.Add(this, [this] {
        // A charge never comes back beyond the capacity.
        if (dashCount >= dashesAvailable + 1) {
            dashesAvailable += 1;
            if (engine::Trace::Enabled()) {
                engine::Trace::Emit("charge", {{"available", dashesAvailable}, {"capacity", dashCount}});
            }
        }
    });
    dashTimers.emplace_back(timer);
}

void PlayerMovement::DestroyDashTimers() {
    for (const engine::Ref<Timer>& entry : dashTimers) {
        if (Timer* timer = entry.get()) {
            Remove(timer->gameObject(), "levelReset");
        }
    }
    dashTimers.clear();
}

void PlayerMovement::Dash(const engine::Vec3& direction, Completion OnComplete) {
    if (isDashing) {
        return;
    }
    // The early completion call that a fixed dash could make here is left out on purpose: the
    // after-dash powers and the end-of-dash damage run once per dash, when it ends.
    BeginDash(direction, dashDistance, std::move(OnComplete), "fixed");
}

void PlayerMovement::Dash(const engine::Vec3& direction, float forcePercentage, Completion OnComplete) {
    BeginDash(direction, dashDistance * forcePercentage, std::move(OnComplete), "scaled");
}

void PlayerMovement::BeginDash(const engine::Vec3& direction, float wantedDistance, Completion OnComplete,
                               const char* kind) {
    const float distance = DefinedDistance(wantedDistance);
    isDashing = true;
    dashesAvailable -= 1;
    AddDashTimer();
    OnDashStarted.Raise();
    if (dashRoutine) {
        // A dash still under way stops where it stands; its completion never runs.
        StopRoutine(dashRoutine);
        _dashElapsedTime = 0.0f;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("dash", {{"kind", kind},
                                     {"from", ToJson(transform().position())},
                                     {"direction", ToJson(direction)},
                                     {"distance", distance}});
    }
    dashRoutine = StartRoutine(CoDash(direction, distance, std::move(OnComplete)));
}

void PlayerMovement::FinishDash(const Completion& OnComplete) {
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("dashEnd", {{"at", ToJson(transform().position())}});
    }
    if (OnComplete) {
        OnComplete();
    }
}

engine::Routine PlayerMovement::CoDash(engine::Vec3 direction, float distance, Completion OnComplete) {
    const engine::Vec3 origin = transform().position();
    float tried = distance;
    engine::Vec3 candidate = origin + direction * tried;

    // Shorten by half a unit until the straight path along the mesh is clear.
    std::optional<engine::Vec3> destination;
    for (int attempts = kDestinationAttempts;;) {
        if (--attempts <= 0) {
            engine::Log::Info("max attempts");
            break;
        }
        if (tried < kShortestDash) {
            engine::Log::Info("dash is too short!");
            break;
        }
        const engine::NavRaycastResult cast = engine::Navigation::Raycast(transform().position(), candidate);
        tried -= kShortenStep;
        candidate = transform().position() + direction * tried;
        if (!cast.blocked) {
            destination = cast.end;
            break;
        }
    }
    if (!destination) {
        FinishDash(OnComplete);
        isDashing = false;
        co_return;
    }

    const engine::Quat look = engine::math::LookRotation(*destination - origin, engine::math::Up);
    if (UtilClass::IsNaN(look) || UtilClass::IsInfinity(look)) {
        _dashElapsedTime = 0.0f;
        isDashing = false;
        FinishDash(OnComplete);
        co_return;
    }
    PlayerController* controller = playerController.get();
    if (controller == nullptr || controller->CanRotate()) {
        transform().setRotation(look);
    } else if (engine::ParticleEffect* fx = controller->DashFX()) {
        fx->transform().setRotation(look);
    }

    while (_dashElapsedTime < dashDuration) {
        _dashElapsedTime += engine::Time::deltaTime();
        const float t = std::clamp(_dashElapsedTime / dashDuration, 0.0f, 1.0f);
        transform().setPosition(origin + (*destination - origin) * t);
        co_await engine::NextFrame{};
    }
    _dashElapsedTime = 0.0f;
    isDashing = false;
    FinishDash(OnComplete);
}

void PlayerMovement::ResetMovement() {
    SetDashCount(initialDashCount);
    _dashCooldownElapsedTime = 0.0f;
    // After a reset the dash itself deals no damage until a power adds some.
    dashDamage = 0;
    dashesAvailable = initialDashCount;
    dashDistance = initialDashDistance;
    DestroyDashTimers();
}

void PlayerMovement::SetDashCount(int count) {
    dashCount = count;
    OnChangedDashCount.Raise(count);
}

void PlayerMovement::AddDashCount(int count) {
    dashCount += count;
    dashesAvailable = dashCount;
    OnChangedDashCount.Raise(dashCount);
}

void PlayerMovement::Describe(engine::TypeBuilder& t) {
    t.Field("agent", &PlayerMovement::agent);
    t.Field("playerController", &PlayerMovement::playerController);
    t.Field("baseSpeed", &PlayerMovement::baseSpeed).AtLeast(0).Unit("wu/s");
    t.Field("dashDuration", &PlayerMovement::dashDuration).AtLeast(0).AtMost(60).Unit("s");
    t.Field("dashDistance", &PlayerMovement::dashDistance).AtLeast(0).AtMost(1000).Unit("wu");
    t.Field("isDashing", &PlayerMovement::isDashing);
    t.Field("dashesAvailable", &PlayerMovement::dashesAvailable).AtLeast(0);
    // The dash bar draws a notch per charge.
    t.Field("dashCount", &PlayerMovement::dashCount).InRange(0, 100).Unit("charges");
    t.Field("dashCooldown", &PlayerMovement::dashCooldown).AtLeast(0).Unit("s");
    t.Field("dashDamage", &PlayerMovement::dashDamage).AtLeast(0).Unit("health");
    t.Operation("AddDashCount", &PlayerMovement::AddDashCount);
    t.Operation("AddDashDistance", &PlayerMovement::AddDashDistance);
    t.Operation("AddDashDamage", &PlayerMovement::AddDashDamage);
}

} // namespace game
