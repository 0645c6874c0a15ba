/*
 * Freezes enemies when a dash ends, using a sphere round the caster and then three rays along the
 * path, both feeding one list that stops double freezing. BeforeDashActivation starts the trail
 * and AfterDashActivation does the search, plays the burst and stops the trail. Both use the
 * effect instances held in trailFX and freezeFX, which OnAddPower fills and the evolution
 * replaces. Dash damage and dash distance are changed on the player's movement component, which
 * UpgradePower looks up.
 */
#include "game/powers/FrostStep.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PowerChecks.h"

namespace game {

namespace {
// Freezes each enemy once per dash, whichever test meets it first.
class FreezeList {
public:
    explicit FreezeList(float duration) : _duration(duration) {}

    // A null collider, one without a Hittable and a Hittable that is no EnemyBase all end as a
    // null enemy, as dynamic_cast passes null through. An enemy found by the sphere and again by
    // two rays is frozen once, on the first offer.
    void Offer(engine::Collider* collider, bool mustBeAlive) {
        Hittable* target = collider != nullptr ? collider->GetComponent<Hittable>() : nullptr;
        auto* enemy = dynamic_cast<EnemyBase*>(target);
        if (enemy == nullptr || (mustBeAlive && !enemy->isAlive) ||
            std::find(_frozen.begin(), _frozen.end(), enemy) != _frozen.end()) {
            return;
        }
        enemy->Freeze(_duration);
        _frozen.push_back(enemy);
    }

    // Names come in the order of freezing: those caught by the sphere first, then those added by
    // the rays.
    nlohmann::json Names() const {
        nlohmann::json names = nlohmann::json::array();
        for (const EnemyBase* enemy : _frozen) {
            names.push_back(enemy->gameObject().name());
        }
        return names;
    }

private:
    float _duration;
    // Plain pointers are enough because the list is a local of AfterDashActivation and ends with
    // that call.
    std::vector<EnemyBase*> _frozen;
};

void Play(const engine::Ref<engine::ParticleEffect>& effect) {
    if (engine::ParticleEffect* fx = effect.get()) {
        fx->Play();
    }
}
} // namespace

// With a freezeRange of 3 and an increase of 1.5 this gives 3 until the evolution and 4.5 from
// then on. The stored freezeRange itself is not altered.
float FrostStep::FreezeRange() const {
    return freezeRange + (currentPowerState == PowerState::Evolution ? evolutionRangeIncrease : 0.0f);
}

void FrostStep::OnAddPower() {
    Hittable* owner = caster.get();
    if (owner == nullptr) {
        return;
    }
    freezeFX = owner->AddOrFindEffect(kBurstKey, frostStepStartFX.get());
    trailFX = owner->AddOrFindEffect(kTrailKey, frostStepFX.get());
    // Reads the reference that UpgradePower sets; if it is empty, no dash damage is added.
    if (PlayerMovement* movement = playerMovement.get()) {
        movement->AddDashDamage(dashDamage);
    }
}

void FrostStep::BeforeDashActivation() {
    Play(trailFX);
}

void FrostStep::AfterDashActivation() {
    engine::Log::Info("Activating " + powerName);
    const Hittable* owner = caster.get();
    const PlayerController* controller = PlayerController::Instance();
    if (owner == nullptr) {
        return;
    }
    // Without a controller the start falls back to the present position, so the recorded dash has
    // no length.
    dashOrigin = controller != nullptr ? controller->PositionBeforeDash() : owner->transform().position();
    dashEnd = owner->transform().position();
    FreezeList frozen(freezeDuration);

    const float radius = FreezeRange();
    if (engine::ParticleEffect* fx = freezeFX.get()) {
        // A radius of 4 gives a scale of 0.8. The scale is set on every dash, so a wider range
        // after the evolution shows without further steps.
        fx->transform().setLocalScale(engine::Vec3(radius * kBurstScale));
    }
    for (engine::Collider* collider : engine::Physics::OverlapSphere(owner->transform().position(), radius)) {
        frozen.Offer(collider, false); // the burst takes the dead too
    }

    const engine::Vec3 path = dashEnd - dashOrigin;
    // Normalizing a path of almost no length would divide by nearly zero, so a dash that went
    // nowhere relies on the sphere alone.
    if (controller != nullptr && glm::length(path) > engine::math::kDirectionEpsilon) {
        const engine::Vec3 right = owner->transform().right();
        // One ray runs from the start itself and two from 0.3 to either side. The offset uses the
        // caster's right, not a normal of the path, and drops its y so that all three keep the
        // same height.
        for (const float s : {0.0f, kRaySpread, -kRaySpread}) {
            const engine::Vec3 from = dashOrigin + engine::Vec3(right.x * s, kRayHeight, right.z * s);
            // The path supplies just the direction. The length is the full DashDistance(), even if
            // the dash covered less ground.
            for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                     from, glm::normalize(path), controller->DashDistance(), controller->EnemyLayer())) {
                frozen.Offer(hit.collider, true);
            }
        }
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit(
            "powerFire",
            {{"power", powerName}, {"hit", frozen.Names()}, {"frozen", frozen.Names()}, {"radius", radius}});
    }
    Play(freezeFX);
    OnPowerFired.Raise(powerName);
    if (engine::ParticleEffect* fx = trailFX.get()) {
        fx->Stop();
    }
}

// The movement component is looked up before the base call, so that anything run from there, or
// from the switch, already finds it.
void FrostStep::UpgradePower() {
    if (Hittable* owner = caster.get()) {
        playerMovement = owner->GetComponent<PlayerMovement>();
    }
    Power::UpgradePower();
    switch (currentPowerState) {
    case PowerState::Base:
        SingleActivation();
        return;
    case PowerState::Improvement:
        if (PlayerMovement* movement = playerMovement.get()) {
            // The gain is added to the movement component and adds up: two improvements of 4
            // lengthen the dash by 8.
            movement->AddDashDistance(dashDistanceIncrease);
        }
        return;
    case PowerState::Evolution:
        if (Hittable* owner = caster.get()) {
            // The old pair is removed by key, and both references are then pointed at the evolved
            // effects, so the dash methods need no check of the state.
            owner->RemoveEffect(kBurstKey);
            owner->RemoveEffect(kTrailKey);
            freezeFX = owner->AddOrFindEffect(kEvolvedBurstKey, glacialSurgeStartFX.get());
            trailFX = owner->AddOrFindEffect(kEvolvedTrailKey, glacialSurgeFX.get());
        }
        return;
    case PowerState::None:
        return;
    }
}

// The dash entry is last and is left out without a movement component, so the list holds two or
// three entries.
std::vector<CardFigure> FrostStep::Figures() const {
    std::vector<CardFigure> figures = {{"Freezes for", freezeDuration, "s"},
                                       {"Freeze reach", FreezeRange(), "m"}};
    if (const PlayerMovement* movement = Movement()) {
        figures.push_back({"Dash", movement->DashDistance(), "m"});
    }
    return figures;
}

std::vector<CardFigure> FrostStep::FiguresAfterUpgrade() const {
    std::vector<CardFigure> figures = Figures();
    if (currentPowerState == PowerState::Evolution) {
        return figures;
    }
    const PowerProgress next = NextProgress();
    // The size test guards entry 2, which is missing when there is no dash figure.
    if (next.state == PowerState::Improvement && figures.size() > 2) {
        figures[2].value += dashDistanceIncrease;
    } else if (next.state == PowerState::Evolution) {
        // FreezeRange() still leaves out the increase at this point, since the state is not yet
        // Evolution, so the sum is written out.
        figures[1].value = freezeRange + evolutionRangeIncrease;
    }
    return figures;
}

void FrostStep::Describe(engine::TypeBuilder& t) {
    Power::Describe(t);
    t.Field("frostStepFX", &FrostStep::frostStepFX);
    t.Field("frostStepStartFX", &FrostStep::frostStepStartFX);
    t.Field("glacialSurgeStartFX", &FrostStep::glacialSurgeStartFX);
    t.Field("glacialSurgeFX", &FrostStep::glacialSurgeFX);
    t.Field("freezeDuration", &FrostStep::freezeDuration).AtLeast(0).Unit("s");
    t.Field("dashDamage", &FrostStep::dashDamage).AtLeast(0);
    t.Field("freezeRange", &FrostStep::freezeRange).AtLeast(0).Unit("wu");
    t.Field("dashDistanceIncrease", &FrostStep::dashDistanceIncrease).AtLeast(0).Unit("wu");
    t.Field("evolutionRangeIncrease", &FrostStep::evolutionRangeIncrease).AtLeast(0).Unit("wu");
    t.Validate(&FrostStep::Validate);
}

void FrostStep::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& frost = static_cast<const FrostStep&>(self);
    PowerChecks check(loader);
    check.Assigned("frostStepFX", frost.frostStepFX.wasAssigned());
    check.Assigned("frostStepStartFX", frost.frostStepStartFX.wasAssigned());
    check.Assigned("glacialSurgeStartFX", frost.glacialSurgeStartFX.wasAssigned());
    check.Assigned("glacialSurgeFX", frost.glacialSurgeFX.wasAssigned());
}

} // namespace game
