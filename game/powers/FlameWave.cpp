/*
 * Burns enemies around the caster for the length of a wave while a ring of particles spreads
 * outward. RecursiveActivation starts two things that both run for flameDuration: a timer that
 * grows the ring, which is display only, and a coroutine that keeps searching for enemies to burn
 * and finally calls EndWave. The isActive flag is set for that whole time and holds back the
 * cooldown. The enemies list is shared by the repeated searches so that each enemy is burned once
 * per wave, and EndWave reports it in the trace.
 */
#include "game/powers/FlameWave.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/BetterCoroutine.h"
#include "game/core/DamageSource.h"
#include "game/core/Hittable.h"
#include "game/core/Timer.h"
#include "game/player/PlayerController.h"
#include "game/powers/PowerChecks.h"

namespace game {

namespace {
// A missing player gives an empty mask, so the search burns nobody.
engine::LayerMask EnemyMask() {
    const PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->EnemyLayer() : engine::LayerMask{0};
}

// Improvements are counted from 1 and the table from 0: improvement 3 reads table[2]. Below 1 or
// past the end of the table the value passed as otherwise is returned; callers pass the current
// one, so it stays unchanged. For improvement 0 the index wraps to a huge number, but the test on
// improvement comes first and keeps it from being used.
float Entry(const std::vector<float>& table, int improvement, float otherwise) {
    const auto index = static_cast<std::size_t>(improvement - 1);
    return improvement >= 1 && index < table.size() ? table[index] : otherwise;
}
} // namespace

void FlameWave::OnAddPower() {
    if (Hittable* owner = caster.get()) {
        currentFlameFX = owner->AddEffect(kFlameKey, flameWaveFX.get());
    }
}

// The cooldown stands still while a wave burns, so it counts from the end of a wave and two waves
// of one power do not overlap.
void FlameWave::UpdatePower() {
    if (!isActive) {
        RunCooldown(cooldown);
    }
}

void FlameWave::RecursiveActivation() {
    Hittable* owner = caster.get();
    if (owner == nullptr) {
        return;
    }
    // Forgets the last wave's targets, so the same enemies can be burned again by this one.
    enemies.clear();
    engine::Log::Info("Activating " + name());
    // Copied so that an upgrade during the wave does not change the radius it burns in.
    const float burnRadius = flameRange;
    _ringRadius = kRingStart;
    if (engine::ParticleEffect* fx = currentFlameFX.get()) {
        fx->shapeRadius = _ringRadius;
    }
    // Set before the coroutine is created, because the coroutine's end callback clears it.
    isActive = true;
    OnPowerFired.Raise(powerName);
    // The callbacks below run later and may outlast this power, so they hold a reference and check
    // it each time.
    const engine::Ref<FlameWave> self(this);
    // If no timer is handed out, the ring does not grow but the burning goes on.
    if (Timer* ring = Timer::CreateTimer(nullptr, flameDuration, kTimerName)) {
        ring->updateMode = UpdateMode::ScaleTime;
        // The ring's shape ends at half the burn range: a flameRange of 8 gives an end radius of 4
        // while enemies are burned out to 8.
        const float endRadius = flameRange * 0.5f;
        ring->OnStep.Add(this, [self, endRadius](float fraction) {
            if (FlameWave* wave = self.get()) {
                wave->GrowRing(fraction, endRadius);
            }
        });
    }
    // One search, handed to the coroutine both as it is and wrapped to ignore the float argument
    // of the other callback.
    const auto check = [self, burnRadius] {
        if (FlameWave* wave = self.get()) {
            wave->CheckInRange(burnRadius);
        }
    };
    BetterCoroutine::CreateCoroutine(
        owner, flameDuration, kCheckStep, check, [check](float) { check(); },
        [self] {
            if (FlameWave* wave = self.get()) {
                wave->EndWave();
            }
        });
}

void FlameWave::GrowRing(float fraction, float endRadius) {
    // Linear growth: at a fraction of 0.5 the radius is midway between kRingStart and endRadius.
    // The clamp keeps an overshooting fraction from pushing the ring past its end.
    _ringRadius = kRingStart + std::clamp(fraction, 0.0f, 1.0f) * (endRadius - kRingStart);
    if (engine::ParticleEffect* fx = currentFlameFX.get()) {
        fx->shapeRadius = _ringRadius;
        fx->Emit(kParticlesPerFrame);
    }
}

void FlameWave::EndWave() {
    // Cleared before the caster is looked up, so a vanished caster cannot leave the power marked
    // busy.
    isActive = false;
    if (Hittable* owner = caster.get()) {
        // The key follows the present state, not the one at the start: an evolution during the
        // wave has already removed the old effect and put the new one in its place.
        owner->StopEffect(currentPowerState == PowerState::Evolution ? kInfernalKey : kFlameKey);
    }
    if (engine::Trace::Enabled()) {
        nlohmann::json hit = nlohmann::json::array();
        for (const auto& enemy : enemies) {
            // Enemies destroyed since they were burned are left out of the trace.
            if (const Hittable* target = enemy.get()) {
                hit.push_back(target->gameObject().name());
            }
        }
        engine::Trace::Emit("powerFire", {{"power", powerName},
                                          {"hit", hit},
                                          {"burn", burnDamagePerTick},
                                          {"range", flameRange},
                                          {"evolved", currentPowerState == PowerState::Evolution}});
    }
}

// Runs repeatedly during a wave around the caster's current position, so an enemy who comes into
// range late is still caught. The enemies list keeps one already burned from being set alight
// again.
void FlameWave::CheckInRange(float range) {
    const Hittable* owner = caster.get();
    if (owner == nullptr) {
        return;
    }
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(owner->transform().position(), range, EnemyMask())) {
        Hittable* target = collider->GetComponent<Hittable>();
        if (target == nullptr || !target->isAlive ||
            std::any_of(enemies.begin(), enemies.end(),
                        [target](const engine::Ref<Hittable>& e) { return e.get() == target; })) {
            continue;
        }
        enemies.emplace_back(target);
        // Stays alive through the Burn call and ends with this pass of the loop.
        const DamageSource source(powerName);
        target->Burn(burnDamagePerTick, tickDelay, burnDuration);
    }
}

void FlameWave::UpgradePower() {
    Power::UpgradePower();
    switch (currentPowerState) {
    case PowerState::Improvement:
        // The tables hold full values, not increments, so each improvement replaces the cooldown
        // and range.
        cooldown = Entry(cooldownByImprovement, currentImprovementCount, cooldown);
        flameRange = Entry(rangeByImprovement, currentImprovementCount, flameRange);
        return;
    case PowerState::Evolution:
        // The evolution takes its own figures and ignores what the improvements had reached;
        // tickDelay and flameDuration stay as they were.
        flameRange = evolutionRange;
        cooldown = evolutionCooldown;
        burnDamagePerTick = evolutionBurnDamage;
        burnDuration = evolutionBurnTime;
        if (Hittable* owner = caster.get()) {
            owner->RemoveEffect(kFlameKey);
            // Must be stored under the key that EndWave stops in the evolved state, and
            // currentFlameFX must follow it because GrowRing feeds that effect.
            currentFlameFX = owner->AddEffect(kInfernalKey, InfernalBlastFX.get());
        }
        return;
    default:
        return;
    }
}

void FlameWave::Describe(engine::TypeBuilder& t) {
    Power::Describe(t);
    t.Field("flameWaveFX", &FlameWave::flameWaveFX);
    t.Field("InfernalBlastFX", &FlameWave::InfernalBlastFX);
    t.Field("flameRange", &FlameWave::flameRange).AtLeast(0).Unit("wu");
    t.Field("cooldown", &FlameWave::cooldown).AtLeast(0).Unit("s");
    t.Field("burnDamagePerTick", &FlameWave::burnDamagePerTick).AtLeast(0);
    // A burn ticks every tickDelay seconds of its duration: 0 would tick without end.
    t.Field("tickDelay", &FlameWave::tickDelay).AtLeast(0.01).Unit("s");
    t.Field("flameDuration", &FlameWave::flameDuration).AtLeast(0).Unit("s");
    t.Field("burnDuration", &FlameWave::burnDuration).AtLeast(0).Unit("s");
    t.Field("rangeByImprovement", &FlameWave::rangeByImprovement).AtLeast(0).Unit("wu");
    t.Field("cooldownByImprovement", &FlameWave::cooldownByImprovement).AtLeast(0).Unit("s");
    t.Field("evolutionCooldown", &FlameWave::evolutionCooldown).AtLeast(0).Unit("s");
    t.Field("evolutionRange", &FlameWave::evolutionRange).AtLeast(0).Unit("wu");
    t.Field("evolutionBurnTime", &FlameWave::evolutionBurnTime).AtLeast(0).Unit("s");
    t.Field("evolutionBurnDamage", &FlameWave::evolutionBurnDamage).AtLeast(0);
    t.Validate(&FlameWave::Validate);
}

void FlameWave::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& wave = static_cast<const FlameWave&>(self);
    PowerChecks check(loader);
    // Each table is checked against improvementsCount, as Entry looks up one slot per improvement.
    check.Table("rangeByImprovement", wave.rangeByImprovement, wave.improvementsCount);
    check.Table("cooldownByImprovement", wave.cooldownByImprovement, wave.improvementsCount);
    check.Assigned("flameWaveFX", wave.flameWaveFX.wasAssigned());
    check.Assigned("InfernalBlastFX", wave.InfernalBlastFX.wasAssigned());
}

} // namespace game
