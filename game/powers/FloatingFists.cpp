/*
 * Keeps a set of fists circling the caster by hanging them on slowly turning ring objects rather
 * than moving each fist itself. UpgradePower is the driver: it makes a ring or raises the count,
 * then calls SingleActivation, which throws away the current fists and builds the whole set again
 * from the present count, template and damage. The first ring therefore has to exist before the
 * fists are built, since each fist is parented to a ring as it is made. The card figures repeat
 * the same arithmetic without changing any state.
 */
#include "game/powers/FloatingFists.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/AutoRotate.h"
#include "game/powers/FistsProjectile.h"
#include "game/powers/PowerChecks.h"

namespace game {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
// Keeps the conversion to int defined whatever the multiplier.
constexpr float kMaxFistDamage = 1.0e9f;

// Gives 0 when there is no player or no movement component, which brings a fist's damage down to
// its minimum of 1.
int PlayerDashDamage() {
    const PlayerController* player = PlayerController::Instance();
    const PlayerMovement* movement = player != nullptr ? player->movement.get() : nullptr;
    return movement != nullptr ? movement->dashDamage : 0;
}

void DestroyObject(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* target = object.get()) {
        target->world().Destroy(target);
    }
}
} // namespace

// Angle 0 lies along +x and 90 along +z: with distance 2.5, angle 90 gives the caster's x and its
// z plus 2.5. Without a caster the circle is drawn round the world origin.
engine::Vec3 FloatingFists::GetPositionAtAngle(float distance, float angle) const {
    const engine::Vec3 center = caster ? caster->transform().position() : engine::Vec3(0.0f);
    const float radians = angle * kDegreesToRadians;
    return {std::cos(radians) * distance + center.x, kFistHeight, std::sin(radians) * distance + center.z};
}

// Uses the caster's world, or the current one if there is no caster, and returns null when neither
// exists. Callers keep the result in a Ref and test it before use.
engine::SceneObject* FloatingFists::MakeRing(const char* name, float speed) const {
    Hittable* owner = caster.get();
    engine::World* world = owner != nullptr ? &owner->gameObject().world() : engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    engine::SceneObject* ring = world->CreateObject(name);
    if (owner != nullptr) {
        ring->transform().setPosition(owner->transform().position());
    }
    auto* spin = ring->AddComponent<AutoRotate>();
    spin->velocity = speed;
    spin->SetFollow(owner != nullptr ? &owner->gameObject() : nullptr, {0.0f, offsetY, 0.0f});
    return ring;
}

// The switch acts on the state as the base call leaves it, so that call has to come first. Every
// state but None ends in a full rebuild.
void FloatingFists::UpgradePower() {
    Power::UpgradePower();
    switch (currentPowerState) {
    case PowerState::Base:
        clockWiseParent = MakeRing(kClockWiseName, fistsSpeed);
        break;
    case PowerState::Improvement:
        fistsCount += additionalFists;
        break;
    case PowerState::Evolution:
        // Evolving again changes nothing: the second ring is made once.
        if (!counterClockWiseParent) {
            // The negated speed is what makes this ring turn against the first.
            counterClockWiseParent = MakeRing(kCounterClockWiseName, -fistsSpeed);
        }
        break;
    case PowerState::None:
        return;
    }
    SingleActivation();
}

void FloatingFists::SingleActivation() {
    // Clearing comes before the checks below, so a count of 0 or a missing template leaves no old
    // fists behind.
    ClearFists();
    const bool evolved = currentPowerState == PowerState::Evolution;
    const FistsProjectile* fistOriginal = evolved ? evolutionFistsTemplate.get() : fistTemplate.get();
    Hittable* owner = caster.get();
    // The count test also protects the division that follows.
    if (fistsCount <= 0 || fistOriginal == nullptr || owner == nullptr) {
        return;
    }
    const float step = 360.0f / static_cast<float>(fistsCount);
    // Computed once per rebuild: a later change of the dash damage reaches the fists at the next one.
    const float share = std::floor(fistDamageMultiplier * static_cast<float>(PlayerDashDamage()) + 1.0f);
    // With multiplier 0.5 and dash damage 25 the share is floor(13.5) = 13. Clamping has to happen
    // before the cast, as converting a float beyond the range of int is undefined.
    const int damage = static_cast<int>(std::clamp(share, 1.0f, kMaxFistDamage));
    int counterClockWise = 0;
    for (int i = 0; i < fistsCount; ++i) {
        // Three fists stand at 120, 240 and 360 degrees. The angle depends on the index alone, so
        // a fist that fails to instantiate leaves a gap and the others keep their places.
        const float angle = step * static_cast<float>(i + 1);
        FistsProjectile* fist = owner->gameObject().world().Instantiate(*fistOriginal);
        if (fist == nullptr) {
            continue;
        }
        fist->InitProjectile(0.0f);
        const engine::Vec3 place = GetPositionAtAngle(fistDistance, angle);
        // Once evolved, odd indices go to the second ring: of five fists, 1 and 3 ride it while 0,
        // 2 and 4 stay on the first. If the second ring is missing, all of them use the first.
        const bool second = evolved && i % 2 == 1 && counterClockWiseParent;
        engine::SceneObject* ring = second ? counterClockWiseParent.get() : clockWiseParent.get();
        counterClockWise += second ? 1 : 0;
        if (ring != nullptr) {
            fist->transform().SetParent(&ring->transform(), true);
        }
        fist->SetDamage(damage);
        fist->SetKnockBackForce(knockBackForce);
        // The place is set after parenting, so it has the last word on where the fist starts.
        fist->transform().setPosition(place);
        fist->SetOwner(&owner->gameObject());
        fist->powerName = powerName;
        fists.emplace_back(fist);
        const engine::Vec3 toCaster = owner->transform().position() - place;
        fist->transform().setRotation(engine::math::LookRotation(toCaster, engine::math::Up));
    }
    if (engine::Trace::Enabled()) {
        // Both ring counts cover just the fists that were really made, because skipped ones reach
        // neither the list nor the counter.
        engine::Trace::Emit("fistsRing", {{"power", powerName},
                                          {"fists", static_cast<int>(fists.size())},
                                          {"clockWise", static_cast<int>(fists.size()) - counterClockWise},
                                          {"counterClockWise", counterClockWise},
                                          {"damage", damage},
                                          {"evolved", evolved}});
    }
}

void FloatingFists::ClearFists() {
    for (const engine::Ref<FistsProjectile>& fist : fists) {
        if (FistsProjectile* present = fist.get()) {
            present->gameObject().world().Destroy(&present->gameObject());
        }
    }
    fists.clear();
}

// The fists are not destroyed one by one here; SingleActivation parented them to these rings.
void FloatingFists::DestroySequence() {
    DestroyObject(clockWiseParent);
    DestroyObject(counterClockWiseParent);
}

std::vector<CardFigure> FloatingFists::Figures() const {
    const bool twin = currentPowerState == PowerState::Evolution;
    return {{"Fists", static_cast<float>(fistsCount), ""}, {"Rings", twin ? 2.0f : 1.0f, ""}};
}

// Relies on the order set in Figures: entry 0 is the fists, entry 1 the rings. With 3 fists and 1
// additional, an improvement shows 4, the same sum UpgradePower will make.
std::vector<CardFigure> FloatingFists::FiguresAfterUpgrade() const {
    std::vector<CardFigure> figures = Figures();
    const PowerProgress next = NextProgress();
    if (currentPowerState == PowerState::Evolution) {
        return figures;
    }
    if (next.state == PowerState::Improvement) {
        figures[0].value += static_cast<float>(additionalFists);
    } else if (next.state == PowerState::Evolution) {
        figures[1].value = 2.0f;
    }
    return figures;
}

void FloatingFists::Describe(engine::TypeBuilder& t) {
    Power::Describe(t);
    t.Field("fistTemplate", &FloatingFists::fistTemplate);
    t.Field("fistsSpeed", &FloatingFists::fistsSpeed).Unit("degrees/s");
    // Zero is allowed and simply yields no fists.
    t.Field("fistsCount", &FloatingFists::fistsCount).AtLeast(0);
    t.Field("fistDistance", &FloatingFists::fistDistance).AtLeast(0).Unit("wu");
    t.Field("offsetY", &FloatingFists::offsetY).Unit("wu");
    t.Field("fistDamageMultiplier", &FloatingFists::fistDamageMultiplier).AtLeast(0);
    t.Field("knockBackForce", &FloatingFists::knockBackForce).AtLeast(0).Unit("wu");
    t.Field("additionalFists", &FloatingFists::additionalFists).AtLeast(0);
    t.Field("evolutionFistsTemplate", &FloatingFists::evolutionFistsTemplate);
    t.Validate(&FloatingFists::Validate);
}

void FloatingFists::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& power = static_cast<const FloatingFists&>(self);
    PowerChecks check(loader);
    check.Assigned("fistTemplate", power.fistTemplate.wasAssigned());
    check.Assigned("evolutionFistsTemplate", power.evolutionFistsTemplate.wasAssigned());
}

} // namespace game
