#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldHook.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/core/EffectDict.h"
#include "game/core/TimerDict.h"

namespace engine {
class TypeBuilder;
}

namespace game {

class Timer;

// Everything with health that can be hurt: the damage rule (only alive and only while Playing),
// healing, death, the entity's named timers with their merge rule, its named particle effects,
// and damage over time.
class Hittable : public engine::Component {
public:
    int maxHealth = 100;
    int currentHealth = 0;
    bool isAlive = true;
    // Fired on death with the dying entity.
    engine::Hook<Hittable*> OnDieEvent;
    // Fired with the amount after damage has landed (after OnDamage), for what shows the hit.
    engine::Hook<int> OnDamaged;
    // Fired whenever damage lands on anything, inside the damage's source scope (DamageSource),
    // with the target, the amount and whether it died of it: the level's figures count it.
    inline static engine::WorldHook<Hittable&, int, bool> OnAnyDamage;

    // Which way the hit landing now travelled; zero when it came with no direction.
    const engine::Vec3& LastDamageDirection() const { return lastDamageDirection; }

protected:
    engine::Vec3 lastDamageDirection{0.0f};

public:
    // Disabled on death; looked up on this object then when unset.
    engine::Ref<engine::Collider> collider;

private:
    // Effect timers (freeze, knock-back, burn, magnet), advanced by UpdateAllTimers.
    TimerDict timers;

public:
    TimerDict powersTimers;

protected:
    // One entry per stun in force.
    std::vector<std::string> stunIdentifiers;

private:
    engine::Ref<engine::SceneObject> FXParent;
    ::game::EffectDict EffectDict;

protected:
    engine::Ref<engine::ParticleEffect> burnFX;
    engine::Ref<engine::ParticleEffect> freezeFX;
    // Cleared by the player from a level-up until its power is chosen; no damage lands meanwhile.
    bool canTakeDamage = true;

public:
    void Awake() override;
    void Start() override;
    virtual void Damage(int damageValue);
    virtual void OnHeal() {}
    // Called after health has been lowered.
    virtual void OnDamage(int damageValue);
    // Subclasses call it and add their own steps around it.
    virtual void OnDie();

    void Damage(int damageValue, engine::Vec3 damageDirection);
    // Works in any state, alive or not; never kills.
    void Heal(int healValue);

    bool HasTimer(const std::string& key) const;
    Timer* GetTimer(const std::string& key) const;
    // A second live timer of the same name extends and restarts the first and is ended at once.
    void AddTimer(Timer* timer);
    void AddPowerTimer(Timer* timer);
    void RemoveTimer(Timer* timer);
    void RemovePowerTimer(Timer* timer);
    void UpdateAllTimers();

    // None when the key is taken.
    engine::ParticleEffect* AddEffect(const std::string& key, const engine::ParticleEffect* effectTemplate);
    // The instance held under `key`, or none.
    engine::ParticleEffect* FindEffect(const std::string& key) const;
    // AddEffect, or the instance already held under `key`: a power taken again after the player was
    // reset finds the effect its earlier copy left registered.
    engine::ParticleEffect* AddOrFindEffect(const std::string& key,
                                            const engine::ParticleEffect* effectTemplate);
    void RemoveEffect(const std::string& key);
    void TriggerEffect(const std::string& key);
    bool HasEffect(const std::string& key) const { return EffectDict.ContainsKey(key); }
    void StopEffect(const std::string& key);

    // Ticks of damage while this entity advances its timers; a running one is extended instead.
    void DamageOverTime(int tickDamage, float tickDelay, float duration, std::function<void()> OnComplete);
    void Burn(int burnDamagePerTick, float tickDelay, float duration);

    static void Describe(engine::TypeBuilder& t);

private:
    static void Merge(TimerDict& dictionary, Timer* timer);
    static void RemoveFrom(TimerDict& dictionary, Timer* timer);
    void DestroyAllTimers();

    // Reused by UpdateAllTimers so that advancing timers allocates nothing per frame.
    std::vector<engine::Ref<Timer>> _timerScratch;
};

} // namespace game
