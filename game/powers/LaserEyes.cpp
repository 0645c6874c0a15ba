/*
 * Alternates between a cooldown and a heating phase that ends in a blast, with isActive telling
 * which one is running. RecursiveActivation opens a heating: it stops the player's rotation, picks
 * a point ahead, makes the beams and hooks OnHeating and OnComplete to a timer. UpdatePower drives
 * that timer; its steps move the marker and beams, and its completion damages the enemies round
 * the point. EndHeating closes the phase on both the normal and the abandoned path, so whatever a
 * heating takes hold of has to be released there.
 */
#include "game/powers/LaserEyes.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "game/core/DamageSource.h"
#include "game/core/Timer.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/powers/PowerChecks.h"

namespace game {

namespace {
// Uniform inside the unit ball, by rejection: on average fewer than two tries.
engine::Vec3 RandomInsideUnitSphere() {
    // The ball fills about 52% of the cube the points are drawn from, so 64 misses in a row are
    // practically impossible. The limit still guarantees an end, with the centre as the result.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const engine::Vec3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                             engine::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
    return engine::Vec3(0.0f);
}

// Very large coordinates could need more than 96 characters; snprintf then cuts the text short
// instead of writing past the buffer.
std::string ToText(const engine::Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
} // namespace

void LaserEyes::OnAddPower() {
    currentExplosionFX = TakeExplosion(kExplosionKey, laserEyeExplosionFX.get());
    if (Hittable* owner = caster.get()) {
        player = owner->GetComponent<PlayerController>();
    }
}

// The marker stays in world space, where the point is, whatever the player does.
engine::ParticleEffect* LaserEyes::TakeExplosion(const char* key,
                                                 const engine::ParticleEffect* effectTemplate) {
    Hittable* owner = caster.get();
    if (owner == nullptr) {
        return nullptr;
    }
    engine::ParticleEffect* fx = owner->AddOrFindEffect(key, effectTemplate);
    if (fx != nullptr) {
        // The effect is stopped on being taken, so the marker stays quiet until
        // RecursiveActivation plays it.
        fx->Stop();
        fx->transform().SetParent(nullptr, true);
    }
    return fx;
}

// The cooldown is run just while no heating is under way, so the heating time does not count
// towards it.
void LaserEyes::UpdatePower() {
    if (!isActive) {
        RunCooldown(cooldown);
        return;
    }
    Timer* timer = _timer.get();
    if (timer == nullptr || timer->hasCompletedTimer) {
        // The heating's timer went without its blast (the start of gameplay ends every timer):
        // stand down instead of waiting for it for ever.
        EndHeating();
        return;
    }
    // The callbacks can run inside this call, and OnComplete may already have ended the heating
    // when it returns, so nothing after it should rely on isActive.
    timer->UpdateTimer();
}

void LaserEyes::RecursiveActivation() {
    Hittable* owner = caster.get();
    if (owner == nullptr) {
        return;
    }
    if (PlayerController* controller = player.get()) {
        // Rotation stays off until EndHeating turns it on again.
        controller->SetCanRotate(false);
    }
    isActive = true;
    // Describe keeps range at or above kMinPointDistance, so the interval is not reversed. The
    // distance is drawn once and holds for the whole heating.
    pointDistance = engine::Random::Range(kMinPointDistance, range);
    Timer* timer = Timer::CreatePowerTimer(owner, heatDuration, kHeatTimer);
    // Stored even if null: the next UpdatePower then finds no timer and ends the heating.
    _timer = timer;
    if (timer != nullptr) {
        timer->step = 0.0f;
        // A timer merged into a live one of the same name is already ending: the heating under way
        // keeps its beams and callbacks.
        if (!timer->hasBegunDestroy) {
            const bool evolved = currentPowerState == PowerState::Evolution;
            const engine::LineRenderer* beam = evolved ? lethalLineTemplate.get() : lineTemplate.get();
            if (beam != nullptr) {
                _beamName = beam->gameObject().name();
                // One beam for each eye. DrawBeams gives entry 0 the start on the caster's right
                // and entry 1 the one on the left.
                for (int eye = 0; eye < 2; ++eye) {
                    lines.emplace_back(owner->gameObject().world().Instantiate(*beam));
                }
            }
            // Both callbacks hold this object, which is why DestroySequence has to take them off
            // again.
            timer->OnComplete.Add(this, &LaserEyes::OnComplete);
            timer->OnStep.Add(this, &LaserEyes::OnHeating);
        }
    }
    const engine::Vec3 r = RandomInsideUnitSphere();
    const engine::Vec3 heading{r.x, owner->transform().position().y, r.z};
    engine::Log::Info("## random point " + ToText(heading));
    if (PlayerController* controller = player.get()) {
        controller->SetFaceDirection(owner->transform().position() + heading, false);
    }
    // AimPoint reads the caster's forward direction, so it runs after the new facing has been set.
    AimPoint();
    if (engine::ParticleEffect* fx = currentExplosionFX.get()) {
        fx->Play();
    }
}

// From (1, 0, 2) facing (0, 0, 1) with a pointDistance of 3, the target is (1, 0, 5).
void LaserEyes::AimPoint() {
    if (const Hittable* owner = caster.get()) {
        targetPoint = owner->transform().position() + owner->transform().forward() * pointDistance;
    }
}

void LaserEyes::OnHeating(float) {
    const PlayerController* controller = player.get();
    // While the player aims, the point swings round with the facing. Otherwise it stays where it
    // was in the world, even if the player walks on.
    if (controller != nullptr && controller->Aiming()) {
        AimPoint();
    }
    if (engine::ParticleEffect* fx = currentExplosionFX.get()) {
        // The marker, the beam ends and the centre of the blast all come from GroundPoint(), so
        // what is shown matches what is hit.
        fx->transform().setPosition(GroundPoint());
    }
    DrawBeams();
}

void LaserEyes::DrawBeams() {
    const Hittable* owner = caster.get();
    if (owner == nullptr) {
        return;
    }
    const engine::Transform& body = owner->transform();
    const engine::Vec3 eyes =
        body.position() + engine::Vec3(0.0f, eyeOffset.y, 0.0f) + body.forward() * eyeOffset.z;
    const engine::Vec3 side = body.right() * eyeOffset.x;
    const engine::Vec3 from[2] = {eyes + side, eyes - side};
    // The list may be empty, for instance when no beam template is set; the heating then goes on
    // without beams.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        if (engine::LineRenderer* line = lines[i].get()) {
            // Both ends are world positions, so the line must not read them relative to its own
            // transform.
            line->useWorldSpace = true;
            line->positions = {from[i], GroundPoint()};
        }
    }
}

// The blast radius is range, the same value that limits how far away the point can lie.
void LaserEyes::OnComplete() {
    std::vector<Hittable*> damaged;
    nlohmann::json hit = nlohmann::json::array();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(GroundPoint(), range)) {
        Hittable* target = collider->GetComponent<Hittable>();
        // Other kinds of Hittable are left alone, and an enemy with several colliders in the
        // sphere is damaged once.
        if (target == nullptr || dynamic_cast<EnemyBase*>(target) == nullptr ||
            std::find(damaged.begin(), damaged.end(), target) != damaged.end()) {
            continue;
        }
        damaged.push_back(target);
        if (engine::Trace::Enabled()) {
            // The name is read before Damage runs, while the target is still as the search found
            // it.
            hit.push_back(target->gameObject().name());
        }
        const DamageSource source(powerName);
        target->Damage(damage);
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("powerFire", {{"power", powerName},
                                          {"hit", hit},
                                          {"beam", _beamName},
                                          {"point", {targetPoint.x, targetPoint.z}}});
    }
    // Listeners are called before EndHeating, so they still see isActive set and the beams in
    // place.
    OnPowerFired.Raise(powerName);
    EndHeating();
}

// Leaves _timer as it is; the next RecursiveActivation overwrites it, and until then UpdatePower
// does not look at it.
void LaserEyes::EndHeating() {
    DestroyLines();
    isActive = false;
    if (PlayerController* controller = player.get()) {
        controller->SetCanRotate(true);
    }
}

void LaserEyes::DestroyLines() {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (engine::LineRenderer* line = it->get()) {
            line->gameObject().world().Destroy(&line->gameObject());
        }
    }
    lines.clear();
}

void LaserEyes::UpgradePower() {
    Power::UpgradePower();
    switch (currentPowerState) {
    case PowerState::Improvement: {
        // Improvement 1 reads entry 0. A count of 0 would wrap round to a huge index and fail the
        // bound test, and any index past the table leaves the cooldown as it was.
        const auto entry = static_cast<std::size_t>(currentImprovementCount - 1);
        if (entry < cooldownByImprovement.size()) {
            cooldown = cooldownByImprovement[entry];
        }
        return;
    }
    case PowerState::Evolution:
        cooldown = evolutionCooldown;
        if (Hittable* owner = caster.get()) {
            owner->RemoveEffect(kExplosionKey);
        }
        // The new marker arrives stopped, so if the evolution comes during a heating it first
        // plays with the next one. Beams already made also stay until that heating ends.
        currentExplosionFX = TakeExplosion(kLethalExplosionKey, lethalSightExplosionFX.get());
        return;
    case PowerState::None:
    case PowerState::Base:
        return;
    }
}

void LaserEyes::DestroySequence() {
    DestroyLines();
    // The heating timer may outlive this copy for a moment; it must not call back into it.
    if (Timer* timer = _timer.get()) {
        timer->OnComplete.Remove(this, &LaserEyes::OnComplete);
        timer->OnStep.Remove(this, &LaserEyes::OnHeating);
    }
}

std::vector<CardFigure> LaserEyes::Figures() const {
    return {{"Blast", static_cast<float>(damage), "damage"}, {"Every", cooldown, "s"}, {"Reach", range, "m"}};
}

// Entry 1 is the cooldown in the order set by Figures. The lookup mirrors UpgradePower, but with
// the coming count: if that is 2, it shows table entry 1.
std::vector<CardFigure> LaserEyes::FiguresAfterUpgrade() const {
    std::vector<CardFigure> figures = Figures();
    const PowerProgress next = NextProgress();
    if (currentPowerState == PowerState::Evolution) {
        return figures;
    }
    if (next.state == PowerState::Improvement) {
        const auto entry = static_cast<std::size_t>(next.count - 1);
        if (entry < cooldownByImprovement.size()) {
            figures[1].value = cooldownByImprovement[entry];
        }
    } else if (next.state == PowerState::Evolution) {
        figures[1].value = evolutionCooldown;
    }
    return figures;
}

void LaserEyes::Describe(engine::TypeBuilder& t) {
    Power::Describe(t);
    t.Field("damage", &LaserEyes::damage).AtLeast(0);
    t.Field("cooldown", &LaserEyes::cooldown).AtLeast(0).Unit("s");
    t.Field("heatDuration", &LaserEyes::heatDuration).AtLeast(0).Unit("s");
    // This lower bound is what the random draw of pointDistance depends on.
    t.Field("range", &LaserEyes::range).AtLeast(kMinPointDistance).Unit("wu");
    t.Field("cooldownByImprovement", &LaserEyes::cooldownByImprovement).AtLeast(0).Unit("s");
    t.Field("evolutionCooldown", &LaserEyes::evolutionCooldown).AtLeast(0).Unit("s");
    t.Field("eyeOffset", &LaserEyes::eyeOffset).Unit("wu");
    t.Field("laserEyeExplosionFX", &LaserEyes::laserEyeExplosionFX);
    t.Field("lethalSightExplosionFX", &LaserEyes::lethalSightExplosionFX);
    t.Field("lineTemplate", &LaserEyes::lineTemplate);
    t.Field("lethalLineTemplate", &LaserEyes::lethalLineTemplate);
    t.Validate(&LaserEyes::Validate);
}

void LaserEyes::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& laser = static_cast<const LaserEyes&>(self);
    PowerChecks check(loader);
    // The table is checked against improvementsCount because each improvement reads its own entry;
    // with a shorter one, the later improvements would not change the cooldown.
    check.Table("cooldownByImprovement", laser.cooldownByImprovement, laser.improvementsCount);
    check.Assigned("lineTemplate", laser.lineTemplate.wasAssigned());
    check.Assigned("lethalLineTemplate", laser.lethalLineTemplate.wasAssigned());
    check.Assigned("laserEyeExplosionFX", laser.laserEyeExplosionFX.wasAssigned());
    check.Assigned("lethalSightExplosionFX", laser.lethalSightExplosionFX.wasAssigned());
}

} // namespace game
