#include "game/core/Timer.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/GameStatus.h"
#include "game/core/Hittable.h"
#include "game/core/Removal.h"

namespace game {

namespace {
// An ended timer lingers this long, so owners still see it for a moment.
constexpr float kDestroyLag = 0.1f;
} // namespace

Timer* Timer::CreateTimer(Hittable* timerOwner, float duration, const std::string& timerName) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    engine::SceneObject* parent = timerParent.get();
    if (parent == nullptr || parent->isBeingDestroyed() || &parent->world() != world) {
        parent = world->CreateObject("[Timer Parent]");
        timerParent = parent;
    }
    engine::SceneObject* object = world->CreateObject(timerName);
    Timer* timer = object->AddComponent<Timer>();
    timer->duration = duration;
    object->transform().SetParent(&parent->transform(), true);
    timer->timerOwner = timerOwner;
    engine::Trace::Detail("timerStart", [&] {
        return nlohmann::json{{"timer", timerName},
                              {"duration", duration},
                              {"owner", timerOwner != nullptr ? timerOwner->gameObject().name() : ""}};
    });
    return timer;
}

Timer* Timer::CreatePowerTimer(Hittable* timerOwner, float duration, const std::string& timerName) {
    return CreateOwnedTimer(timerOwner, duration, timerName, false);
}

Timer* Timer::CreateEffectTimer(Hittable* timerOwner, float duration, const std::string& timerName) {
    return CreateOwnedTimer(timerOwner, duration, timerName, true);
}

// Typed Power either way, not Effect: an ended effect timer leaves the power timers only.
Timer* Timer::CreateOwnedTimer(Hittable* timerOwner, float duration, const std::string& timerName,
                               bool alsoInTimers) {
    Timer* timer = CreateTimer(timerOwner, duration, timerName);
    if (timer == nullptr) {
        return nullptr;
    }
    timer->timerType = TimerType::Power;
    if (timerOwner != nullptr) {
        timerOwner->AddPowerTimer(timer);
        if (alsoInTimers) {
            timerOwner->AddTimer(timer);
        }
    }
    return timer;
}

void Timer::UpdateTimer() {
    if (hasCompletedTimer || hasBegunDestroy) {
        return;
    }
    const float dt =
        updateMode == UpdateMode::UnScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (elapsedDelay < delay) {
        elapsedDelay += dt;
        return;
    }
    // Completion waits for the update after the time was reached.
    if (elapsedTime >= duration) {
        EndTimer(false);
        return;
    }
    elapsedTime += dt;
    _elapsedStep += dt;
    if (_elapsedStep > step) {
        _elapsedStep = 0.0f;
        OnStep.Raise(elapsedTime / duration);
    }
}

void Timer::EndTimer(bool forceEnd) {
    hasBegunDestroy = true;
    engine::Trace::Detail("timerEnd", [&] {
        return nlohmann::json{{"timer", gameObject().name()}, {"forced", forceEnd}, {"elapsed", elapsedTime}};
    });
    if (!forceEnd) {
        OnComplete.Raise();
    }
    OnDestroyEvent.Raise();
    hasCompletedTimer = true;
    if (Hittable* owner = timerOwner.get()) {
        if (timerType == TimerType::Power) {
            owner->RemovePowerTimer(this);
        } else if (timerType == TimerType::Effect) {
            owner->RemoveTimer(this);
        }
    }
    Remove(gameObject(), "ended", kDestroyLag);
}

void Timer::ResetTimer() {
    _elapsedStep = 0.0f;
    elapsedTime = 0.0f;
    elapsedDelay = 0.0f;
    hasCompletedTimer = false;
}

void Timer::Start() {
    GameStatus::OnGameplayStart.Add(this, &Timer::OnGameplayStarted);
}

void Timer::Update() {
    if (updateMode != UpdateMode::Manual) {
        UpdateTimer();
    }
}

void Timer::OnDestroy() {
    GameStatus::OnGameplayStart.Remove(this, &Timer::OnGameplayStarted);
}

// A new attempt starts clean, without callbacks. Destruction waits for the end of the frame, so the
// timer is marked as ending now: it must not tick or complete meanwhile, and an owner applying the
// same effect in that frame must replace it rather than extend it.
void Timer::OnGameplayStarted() {
    hasBegunDestroy = true;
    engine::Trace::Detail("timerEnd", [&] {
        return nlohmann::json{{"timer", gameObject().name()}, {"forced", true}, {"elapsed", elapsedTime}};
    });
    Remove(gameObject(), "gameplayStart");
}

void Timer::Describe(engine::TypeBuilder& t) {
    t.Field("duration", &Timer::duration).Unit("s");
    t.Field("step", &Timer::step).Unit("s");
    t.Field("updateMode", &Timer::updateMode);
    t.Field("delay", &Timer::delay).Unit("s");
    t.Operation("ResetTimer", &Timer::ResetTimer);
}

} // namespace game
