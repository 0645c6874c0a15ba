#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "game/core/TimerType.h"
#include "game/core/UpdateMode.h"

namespace engine {
class TypeBuilder;
}

namespace game {

class Hittable;

// A named countdown on a scene object of its own: waits `delay`, counts up to `duration`, calls
// OnStep at most every `step` seconds with the progress, and OnComplete at the end. The object's
// name is the key under which an owner keeps the timer. Every timer dies when gameplay starts.
class Timer : public engine::Component {
public:
    float duration = 0.0f;
    float elapsedTime = 0.0f;
    bool hasCompletedTimer = false;
    float step = 0.0f;
    // Set once the timer starts going: when it ends, or when the start of gameplay condemns it.
    bool hasBegunDestroy = false;
    engine::Hook<> OnComplete;
    engine::Hook<float> OnStep;
    // Runs whenever the timer ends, forced or not.
    engine::Hook<> OnDestroyEvent;

private:
    engine::Ref<Hittable> timerOwner;
    float _elapsedStep = 0.0f;

protected:
    // Parent of every timer object, so they stay together in the scene.
    inline static engine::WorldRef<engine::SceneObject> timerParent;

private:
    TimerType timerType = TimerType::Generic;

public:
    UpdateMode updateMode = UpdateMode::Manual;
    float delay = 0.0f;

private:
    float elapsedDelay = 0.0f;

public:
    // A Generic timer tied to `timerOwner` (which may be none); the owner's dictionaries are left
    // alone. Returns none only when there is no world to create it in.
    static Timer* CreateTimer(Hittable* timerOwner, float duration, const std::string& timerName);
    // A Power timer entered in the owner's power timers. It may come back already ending, when
    // the owner held a live timer of that name and extended it instead.
    static Timer* CreatePowerTimer(Hittable* timerOwner, float duration, const std::string& timerName);
    // Typed Power as well, and entered in both of the owner's dictionaries.
    static Timer* CreateEffectTimer(Hittable* timerOwner, float duration, const std::string& timerName);

    void UpdateTimer();
    // `forceEnd` skips OnComplete. Calling it again on an ended timer runs every step again.
    void EndTimer(bool forceEnd);
    // Back to the start of the delay; cannot revive a timer that has begun ending.
    void ResetTimer();

    TimerType type() const { return timerType; }
    Hittable* owner() const { return timerOwner.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    // A Power timer entered in the owner's power timers and, when asked, in its timers too.
    static Timer* CreateOwnedTimer(Hittable* timerOwner, float duration, const std::string& timerName,
                                   bool alsoInTimers);
    void OnGameplayStarted();
};

} // namespace game
