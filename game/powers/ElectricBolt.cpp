/*
 * Strikes a chain of enemies within a single call, then runs one particle effect along the points
 * of that chain. UpdatePower drives the cooldown, and RecursiveActivation does the firing: it
 * finds each target, damages it and records it in hittedObjects and _path. Both lists are reset at
 * the start of a firing and keep their contents until the next. The moving effect is display only,
 * since the damage is already done when it starts. Upgrades change the number of links, and the
 * evolution also replaces the effect.
 */
#include "game/powers/ElectricBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/core/DamageSource.h"
#include "game/core/Hittable.h"
#include "game/player/PlayerController.h"
#include "game/powers/PowerChecks.h"

namespace game {

namespace {
// Without a player the mask is empty, so the overlap search matches no layer and the bolt finds
// nobody.
engine::LayerMask EnemyMask() {
    const PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->EnemyLayer() : engine::LayerMask{0};
}

// Puts points at one fixed height, so the effect travels level whatever the height of the enemies'
// origins.
engine::Vec3 OnPath(const engine::Vec3& p) {
    return {p.x, ElectricBolt::kPathHeight, p.z};
}
} // namespace

void ElectricBolt::OnAddPower() {
    if (Hittable* owner = caster.get()) {
        currentParticle = owner->AddEffect(kBoltKey, electricBoltFX.get());
    }
}

void ElectricBolt::UpdatePower() {
    if (!isActive) {
        RunCooldown(cooldown);
    }
}

// Despite the name this is a loop: each pass adds at most one link, and the search point moves to
// the enemy just hit.
void ElectricBolt::RecursiveActivation() {
    Hittable* owner = caster.get();
    if (owner == nullptr) {
        return;
    }
    hittedObjects.clear();
    _path.clear();
    const int links = bounces;
    engine::Vec3 point = owner->transform().position();
    nlohmann::json hit = nlohmann::json::array();
    for (int pass = 0; pass < links; ++pass) {
        Hittable* target = GetClosestFromPosition(point);
        // A pass without a target leaves the search point where it is, and no link is added for
        // it.
        if (target == nullptr || WasHit(target)) {
            continue;
        }
        // Taken before the damage, so the next search and the path do not depend on what the hit
        // does to the target.
        const engine::Vec3 next = target->transform().position();
        if (engine::Trace::Enabled()) {
            hit.push_back(target->gameObject().name());
        }
        {
            // Exists only around the Damage call; the braces end it before the next link.
            const DamageSource source(powerName);
            target->Damage(damage);
        }
        // The starting point goes in only with the first hit. An empty path therefore means nobody
        // was hit, and three hits give four points.
        if (_path.empty()) {
            _path.push_back(OnPath(point));
        }
        _path.push_back(OnPath(next));
        hittedObjects.emplace_back(target);
        point = next;
    }
    // The trace is written even when the bolt hit nobody, whereas OnPowerFired below needs at
    // least one hit.
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("powerFire", {{"power", powerName},
                                          {"hit", hit},
                                          {"damage", damage},
                                          {"evolved", currentPowerState == PowerState::Evolution}});
    }
    if (!_path.empty()) {
        ShowChain();
        OnPowerFired.Raise(powerName);
    }
}

void ElectricBolt::ShowChain() {
    engine::ParticleEffect* effect = currentParticle.get();
    if (effect == nullptr) {
        return;
    }
    // Moved to the start before playing, because the effect still stands where its last chain
    // ended.
    effect->transform().setPosition(_path.front());
    effect->Play();
    // The callback holds a reference, not a raw pointer, since the effect may be gone by the time
    // the tween ends, for instance when the evolution removes it.
    const engine::Ref<engine::ParticleEffect> chain(effect);
    engine::tween::MovePath(effect->transform(), _path, shockChainDuration, engine::PathType::Linear,
                            kPathResolution)
        .OnComplete([chain] {
            if (engine::ParticleEffect* fx = chain.get()) {
                fx->Stop();
            }
        });
}

// The overlap sphere limits candidates by bounceRange, but the nearest is picked by ground
// distance: an enemy 3 away in x and 4 in z counts as 5, whatever its height. On a tie the first
// one found stays. Returns null when there is no living, unstruck enemy.
Hittable* ElectricBolt::GetClosestFromPosition(const engine::Vec3& position) const {
    Hittable* best = nullptr;
    float bestDistance = kNoBest;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(position, bounceRange, EnemyMask())) {
        Hittable* candidate = collider->GetComponent<Hittable>();
        if (candidate == nullptr || !candidate->isAlive) {
            continue;
        }
        const engine::Vec3 at = candidate->transform().position();
        const float distance = std::hypot(at.x - position.x, at.z - position.z);
        if (distance < bestDistance && !WasHit(candidate)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Expects a non-null target: a null one would match an entry whose enemy has since been destroyed.
bool ElectricBolt::WasHit(const Hittable* target) const {
    return std::any_of(hittedObjects.begin(), hittedObjects.end(),
                       [target](const engine::Ref<Hittable>& hit) { return hit.get() == target; });
}

void ElectricBolt::UpgradePower() {
    Power::UpgradePower();
    switch (currentPowerState) {
    case PowerState::Improvement:
        // With the default values, 2 links become 3 after one improvement, and an evolution right
        // after that makes 6.
        bounces += additionalBounces;
        return;
    case PowerState::Evolution:
        bounces *= bounceMultiplier;
        if (Hittable* owner = caster.get()) {
            owner->RemoveEffect(kBoltKey);
            // currentParticle has to be pointed at the new effect, as ShowChain plays whatever it
            // refers to.
            currentParticle = owner->AddEffect(kThunderKey, thunderShockFX.get());
        }
        return;
    default:
        return;
    }
}

std::vector<CardFigure> ElectricBolt::Figures() const {
    return {{"Chain", static_cast<float>(bounces), "enemies"},
            {"Damage", static_cast<float>(damage), ""},
            {"Every", cooldown, "s"}};
}

// Repeats the link arithmetic of UpgradePower without changing the power, so the two must be
// edited together.
std::vector<CardFigure> ElectricBolt::FiguresAfterUpgrade() const {
    int links = bounces;
    switch (NextProgress().state) {
    case PowerState::Improvement:
        links += additionalBounces;
        break;
    case PowerState::Evolution:
        // A power that has already evolved shows its present length rather than a second
        // multiplication.
        links = currentPowerState == PowerState::Evolution ? links : links * bounceMultiplier;
        break;
    default:
        break;
    }
    std::vector<CardFigure> figures = Figures();
    // The chain length must stay the first entry of Figures.
    figures[0].value = static_cast<float>(links);
    return figures;
}

void ElectricBolt::Describe(engine::TypeBuilder& t) {
    Power::Describe(t);
    t.Field("electricBoltFX", &ElectricBolt::electricBoltFX);
    t.Field("thunderShockFX", &ElectricBolt::thunderShockFX);
    t.Field("shockChainDuration", &ElectricBolt::shockChainDuration).AtLeast(0).Unit("s");
    t.Field("damage", &ElectricBolt::damage).AtLeast(0);
    t.Field("cooldown", &ElectricBolt::cooldown).AtLeast(0).Unit("s");
    t.Field("bounceRange", &ElectricBolt::bounceRange).AtLeast(0).Unit("wu");
    t.Field("bounces", &ElectricBolt::bounces).AtLeast(0);
    t.Field("additionalBounces", &ElectricBolt::additionalBounces).AtLeast(0);
    t.Field("bounceMultiplier", &ElectricBolt::bounceMultiplier).AtLeast(0);
    t.Validate(&ElectricBolt::Validate);
}

void ElectricBolt::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& bolt = static_cast<const ElectricBolt&>(self);
    PowerChecks check(loader);
    check.Assigned("electricBoltFX", bolt.electricBoltFX.wasAssigned());
    // Required from the start, although it is not used until the evolution.
    check.Assigned("thunderShockFX", bolt.thunderShockFX.wasAssigned());
}

} // namespace game
