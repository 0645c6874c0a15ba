/*
 * Keeps an entity's health and what hangs on it: timers, particle effects and damage over time. A
 * hit passes the damage rule, lowers health, is announced through the hooks and, when fatal, ends
 * in OnDie, which also removes the effect timers. Burn goes through DamageOverTime, whose timer
 * feeds each tick back into Damage, so ticks obey the same rule as direct hits. Those ticks depend
 * on UpdateAllTimers being called. Timers and effects are both looked up by name, and the name
 * decides whether a newcomer is merged or refused.
 */
#include "game/core/Hittable.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/DamageSource.h"
#include "game/core/GameStatus.h"
#include "game/core/Removal.h"
#include "game/core/Timer.h"

namespace game {

namespace {
// Every damage over time shares one name, so a second one extends the first.
constexpr const char* kBurnTimer = "burnTimer";

void MissingEffect(const std::string& key) {
    engine::Log::Error("[Trigger Effect] Missing key " + key);
}
} // namespace

void Hittable::Awake() {
    // Overwrites any earlier currentHealth; a subclass that overrides Awake without calling this
    // one keeps its own value.
    currentHealth = maxHealth;
}

void Hittable::Start() {}

// The direction holds only for this hit: what reads it does so while the hit lands.
void Hittable::Damage(int damageValue, engine::Vec3 damageDirection) {
    // Set before the hit because the hooks fired inside Damage(int) may read it, and cleared
    // afterwards so that a later hit without a direction does not inherit it.
    lastDamageDirection = damageDirection;
    Damage(damageValue);
    lastDamageDirection = engine::Vec3(0.0f);
}

void Hittable::Damage(int damageValue) {
    // OnDie clears isAlive, so later hits on a dead entity stop here and do not run the death
    // steps again.
    if (!isAlive) {
        return;
    }
    // The level-up moment is a safe one: the half second before the power choice opens included.
    if (damageValue < 1 || !GameStatus::IsPlaying() || !canTakeDamage) {
        // Zero and negative amounts are refused too, so damage can never raise health.
        return;
    }
    // Wide arithmetic: a heal may have driven health far below zero.
    const bool survives = static_cast<long long>(currentHealth) - damageValue >= 1;
    // From 10 health, a hit of 9 leaves 1, while a hit of 10 or 25 leaves exactly 0 and is fatal.
    currentHealth = survives ? currentHealth - damageValue : 0;
    if (engine::Trace::Enabled()) {
        nlohmann::json fields{{"target", gameObject().name()},
                              {"amount", damageValue},
                              {"health", currentHealth},
                              {"source", DamageSource::Current()}};
        if (!DamageSource::CurrentBy().empty()) {
            fields["by"] = DamageSource::CurrentBy();
        }
        engine::Trace::Emit("damage", fields);
    }
    // Health is already lowered when the listeners run, but this hit has not yet cleared isAlive.
    // They learn of a fatal hit from the last argument; OnDie follows once all of them have been
    // told.
    OnAnyDamage.Raise(*this, damageValue, !survives);
    OnDamage(damageValue);
    OnDamaged.Raise(damageValue);
    if (!survives) {
        OnDie();
    }
}

void Hittable::OnDamage(int) {}

void Hittable::OnDie() {
    // Cleared before OnDieEvent, so a listener that damages this entity again is turned away
    // instead of starting a second death.
    isAlive = false;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("death", {{"target", gameObject().name()}});
    }
    OnDieEvent.Raise(this);
    if (!collider) {
        collider = GetComponent<engine::Collider>();
    }
    if (engine::Collider* c = collider.get()) {
        c->setEnabled(false);
    }
    // Comes last, so that listeners of OnDieEvent can still look up the timers that were in force.
    DestroyAllTimers();
}

void Hittable::Heal(int healValue) {
    // The sum is made in 64 bits so that a huge heal cannot overflow before it is capped: 90 + 25
    // with a maximum of 100 gives 100.
    const long long healed =
        std::min<long long>(maxHealth, static_cast<long long>(currentHealth) + healValue);
    // A large negative heal can push the sum below what an int holds, so it is floored before
    // narrowing.
    currentHealth = static_cast<int>(std::max<long long>(healed, INT_MIN));
    OnHeal();
}

bool Hittable::HasTimer(const std::string& key) const {
    return GetTimer(key) != nullptr;
}

Timer* Hittable::GetTimer(const std::string& key) const {
    const engine::Ref<Timer>* entry = timers.Find(key);
    // Null means either that the name is unknown or that the entry's timer is gone, so HasTimer is
    // false in both cases.
    return entry != nullptr ? entry->get() : nullptr;
}

void Hittable::AddTimer(Timer* timer) {
    Merge(timers, timer);
}

// Power timers have a dictionary of their own, so they never merge with an effect timer of the
// same name. UpdateAllTimers and DestroyAllTimers walk only `timers`.
void Hittable::AddPowerTimer(Timer* timer) {
    Merge(powersTimers, timer);
}

void Hittable::RemoveTimer(Timer* timer) {
    RemoveFrom(timers, timer);
}

void Hittable::RemovePowerTimer(Timer* timer) {
    RemoveFrom(powersTimers, timer);
}

void Hittable::Merge(TimerDict& dictionary, Timer* timer) {
    if (timer == nullptr) {
        return;
    }
    // The name of the timer's object is its identity: two timers merge exactly when these names
    // match within one dictionary.
    const std::string& key = timer->gameObject().name();
    engine::Ref<Timer>* entry = dictionary.Find(key);
    if (entry == nullptr) {
        dictionary.Set(key, timer);
        return;
    }
    Timer* existing = entry->get();
    if (existing == timer) {
        return; // entered twice: ending it here would kill the timer in force
    }
    // A timer that is gone or already being destroyed cannot be extended, so the newcomer takes
    // over its entry.
    if (existing == nullptr || existing->hasBegunDestroy) {
        *entry = timer;
        return;
    }
    // The longer duration wins: 3 s in force and 5 s arriving gives 5, while 2 s arriving keeps 3.
    // Either way the existing timer restarts, and the newcomer is ended because only one may run
    // per name.
    existing->duration = std::max(existing->duration, timer->duration);
    existing->ResetTimer();
    timer->EndTimer(true);
}

void Hittable::RemoveFrom(TimerDict& dictionary, Timer* timer) {
    if (timer == nullptr) {
        return;
    }
    const std::string& key = timer->gameObject().name();
    const engine::Ref<Timer>* entry = dictionary.Find(key);
    // The name alone is not enough: a newcomer that lost a merge shares its name with the timer in
    // force, and removing it must not drop the survivor.
    if (entry != nullptr && entry->get() == timer) {
        dictionary.Remove(key);
    }
}

void Hittable::UpdateAllTimers() {
    // Walk a copy: timers leave the dictionary while they are updated. Taking the scratch buffer
    // out keeps a nested call (from a timer callback) from overwriting the walk in progress.
    std::vector<engine::Ref<Timer>> copy = std::move(_timerScratch);
    // Clearing drops the previous walk's entries but keeps the capacity, which is handed back to
    // the member at the end for the next call.
    copy.clear();
    for (const auto& [key, timer] : timers) {
        copy.push_back(timer);
    }
    for (const engine::Ref<Timer>& ref : copy) {
        if (Timer* timer = ref.get()) {
            timer->UpdateTimer();
        }
    }
    _timerScratch = std::move(copy);
}

void Hittable::DestroyAllTimers() {
    // Destruction is deferred to the end of the frame, so nothing changes the entries meanwhile.
    const auto& entries = timers.Entries();
    // Goes from the newest entry to the oldest.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (Timer* timer = it->second.get()) {
            Remove(timer->gameObject(), "ownerDied");
        }
    }
}

engine::ParticleEffect* Hittable::AddEffect(const std::string& key,
                                            const engine::ParticleEffect* effectTemplate) {
    if (EffectDict.ContainsKey(key) || effectTemplate == nullptr) {
        return nullptr;
    }
    engine::ParticleEffect* effect = gameObject().world().Instantiate(*effectTemplate);
    if (effect == nullptr) {
        return nullptr;
    }
    EffectDict.Set(key, effect);
    engine::Transform& placement = effect->transform();
    placement.SetParent(FXParent ? &FXParent->transform() : nullptr, true);
    // The template's world scale becomes the copy's local scale: a template of 0.5 under a parent
    // of 2 gives 1. Scale and position are set after SetParent because both are relative to the
    // new parent.
    placement.setLocalScale(effectTemplate->transform().lossyScale());
    placement.setLocalPosition(effectTemplate->transform().localPosition());
    return effect;
}

engine::ParticleEffect* Hittable::FindEffect(const std::string& key) const {
    const engine::Ref<engine::ParticleEffect>* entry = EffectDict.Find(key);
    // Null covers both an unknown key and an entry whose instance is gone; HasEffect tests only
    // the key.
    return entry != nullptr ? entry->get() : nullptr;
}

engine::ParticleEffect* Hittable::AddOrFindEffect(const std::string& key,
                                                  const engine::ParticleEffect* effectTemplate) {
    if (engine::ParticleEffect* held = FindEffect(key)) {
        return held;
    }
    return AddEffect(key, effectTemplate);
}

void Hittable::RemoveEffect(const std::string& key) {
    const engine::Ref<engine::ParticleEffect>* entry = EffectDict.Find(key);
    if (entry == nullptr) {
        return;
    }
    if (engine::ParticleEffect* effect = entry->get()) {
        effect->gameObject().world().Destroy(&effect->gameObject());
    }
    // The entry goes even when its instance is already gone, which frees the key for AddEffect.
    EffectDict.Remove(key);
}

void Hittable::TriggerEffect(const std::string& key) {
    const engine::Ref<engine::ParticleEffect>* entry = EffectDict.Find(key);
    if (entry == nullptr) {
        MissingEffect(key);
        return;
    }
    if (engine::ParticleEffect* effect = entry->get()) {
        effect->Play();
    }
}

void Hittable::StopEffect(const std::string& key) {
    const engine::Ref<engine::ParticleEffect>* entry = EffectDict.Find(key);
    if (entry == nullptr) {
        MissingEffect(key);
        return;
    }
    if (engine::ParticleEffect* effect = entry->get()) {
        effect->Stop();
    }
}

void Hittable::DamageOverTime(int tickDamage, float tickDelay, float duration,
                              std::function<void()> OnComplete) {
    // All callers share this timer name, so a second call can only prolong and restart the first.
    // The tick damage, tick delay and completion callback of the first call stay in force.
    Timer* timer = Timer::CreateEffectTimer(this, duration, kBurnTimer);
    if (timer == nullptr) {
        return;
    }
    // When a burn was already running, `timer` is the dead newcomer and these never run.
    timer->step = tickDelay;
    // The callbacks hold a Ref instead of using `this`, so they can check that the entity still
    // exists when they run.
    const engine::Ref<Hittable> self(this);
    // The ticks are credited to whoever set the burn going (the flame wave).
    const std::string litBy =
        DamageSource::Current() == "other" ? DamageSource::CurrentBy() : DamageSource::Current();
    // The source scope lasts for the whole Damage call, so the trace and OnAnyDamage listeners see
    // the tick as "burn" credited to litBy.
    timer->OnStep.Add(this, [self, tickDamage, litBy](float) {
        if (Hittable* target = self.get()) {
            const DamageSource source("burn", litBy);
            target->Damage(tickDamage);
        }
    });
    timer->OnComplete.Add(this, [done = std::move(OnComplete)] {
        // Calling an empty std::function would throw, so passing no callback is allowed.
        if (done) {
            done();
        }
    });
}

void Hittable::Burn(int burnDamagePerTick, float tickDelay, float duration) {
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("burn", {{"target", gameObject().name()},
                                     {"tick", burnDamagePerTick},
                                     {"tickDelay", tickDelay},
                                     {"duration", duration}});
    }
    if (engine::ParticleEffect* fx = burnFX.get()) {
        fx->Play();
    }
    const engine::Ref<Hittable> self(this);
    // If this burn only extends a running one, this callback is dropped with its timer, and the
    // first burn's callback stops the effect.
    DamageOverTime(burnDamagePerTick, tickDelay, duration, [self] {
        if (Hittable* target = self.get(); target != nullptr && target->burnFX) {
            target->burnFX->Stop();
        }
    });
}

void Hittable::Describe(engine::TypeBuilder& t) {
    t.Field("maxHealth", &Hittable::maxHealth).AtLeast(0).Unit("health");
    // Authored for the player, whose creation leaves health to the start of gameplay.
    t.Field("currentHealth", &Hittable::currentHealth).Unit("health");
    t.Field("collider", &Hittable::collider);
    t.Field("FXParent", &Hittable::FXParent);
    t.Field("EffectDict", &Hittable::EffectDict);
    t.Field("burnFX", &Hittable::burnFX);
    t.Field("freezeFX", &Hittable::freezeFX);
    // Damage is overloaded, so the cast is needed to pick the version that takes only an amount.
    t.Operation("Damage", static_cast<void (Hittable::*)(int)>(&Hittable::Damage));
    t.Operation("Heal", &Hittable::Heal);
    t.Operation("TriggerEffect", &Hittable::TriggerEffect);
    t.Operation("StopEffect", &Hittable::StopEffect);
    t.Operation("RemoveEffect", &Hittable::RemoveEffect);
}

} // namespace game
