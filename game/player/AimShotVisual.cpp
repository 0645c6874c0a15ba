/*
 * Places, turns, stretches and colours the aim arrow. Start takes the pivot out of its parent, so
 * from then on FollowPlayer has to carry it along, once when the arrow is shown and then in each
 * Update while it is visible. UpdateVisual takes the aim point for the direction, but reads the
 * strength of the pull from the controller through ForceFraction, so the controller's force should
 * be current before the call. Unassigned parts are skipped one by one, and the rest still works.
 */
#include "game/player/AimShotVisual.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/GradientCodec.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/DebugDraw.h"
#include "game/player/AimForceSource.h"
#include "game/player/PickupTrigger.h"

namespace game {

namespace {
constexpr const char* kTint = "_Tint";
constexpr engine::Color kDebugBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kDebugSeconds = 0.2f;
// Joint z from no pull to full pull.
constexpr float kStretchMin = -0.5f;
// No pull puts the joint at -0.5, half pull at 2 * 0.5 - 0.5 = 0.5 and full pull at 1.5.
constexpr float kStretchSpan = 2.0f;

// A missing renderer gives a null material, which SetAimColor passes over.
engine::Material* OwnMaterial(engine::MeshRenderer* renderer) {
    return renderer != nullptr ? renderer->material() : nullptr;
}
} // namespace

engine::Transform* AimShotVisual::AimPivot() const {
    engine::SceneObject* pivot = aimPivot.get();
    return pivot != nullptr ? &pivot->transform() : nullptr;
}

void AimShotVisual::Start() {
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Register(this, &AimShotVisual::InitialSetup);
    }
    arrowMaterial = OwnMaterial(Arrow.get());
    circleMaterial = OwnMaterial(Circle.get());
    stretchedArrowMaterial = OwnMaterial(StretchedArrow.get());
    if (engine::Transform* pivot = AimPivot()) {
        // Read before the pivot is detached: afterwards its local position is no longer an offset
        // from the player.
        aimOffset = pivot->localPosition();
        // From now on the pivot does not turn with the player.
        pivot->SetParent(nullptr, true);
        ownsDetachedPivot = true;
    }
}

// If Start never detached the pivot, ownsDetachedPivot is still false and the pivot is left alone
// here.
void AimShotVisual::OnDestroy() {
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Unregister(this, &AimShotVisual::InitialSetup);
    }
    // Out of the level's tree, the pivot would outlive the level: one more arrow per level load.
    if (engine::SceneObject* pivot = aimPivot.get(); pivot != nullptr && ownsDetachedPivot) {
        gameObject().world().Destroy(pivot);
    }
}

void AimShotVisual::InitialSetup() {
    SetAimShotEnabled(false);
}

void AimShotVisual::SetAimShotEnabled(bool enabled) {
    if (engine::SceneObject* shot = aimShot.get()) {
        shot->SetActive(enabled);
    }
    // The pivot was not moved while the arrow was hidden, so it is brought to the player at once
    // instead of showing at its old place until the next Update.
    if (enabled) {
        FollowPlayer();
    }
}

void AimShotVisual::Update() {
    const engine::SceneObject* shot = aimShot.get();
    if (shot != nullptr && shot->activeInHierarchy()) {
        FollowPlayer();
    }
}

void AimShotVisual::FollowPlayer() {
    engine::Transform* pivot = AimPivot();
    const PickupTrigger* player = playerController.get();
    if (pivot == nullptr || player == nullptr) {
        return;
    }
    // The offset is added along the world axes and does not turn with the player: a player at (4,
    // 0, 2) with an offset of (0, 0.1, 0) puts the pivot at (4, 0.1, 2).
    pivot->setPosition(player->transform().position() + aimOffset);
}

void AimShotVisual::UpdateVisual(engine::Vec3 hitPos) {
    const engine::SceneObject* shot = aimShot.get();
    if (shot == nullptr || !shot->activeInHierarchy()) {
        SetAimShotEnabled(true);
    }
    engine::DebugDraw::Line(hitPos, hitPos + engine::math::Up, kDebugBlue, kDebugSeconds);

    const engine::Vec3 own = transform().position();
    // The height is taken from the aim point as it stands. With the usual height of 0 the
    // direction is flat and the arrow does not tilt.
    const engine::Vec3 direction(hitPos.x - own.x, hitPos.y, hitPos.z - own.z);
    // An aim point right at this object gives no direction to turn to, so the arrow keeps its last
    // rotation, stretch and colour.
    if (direction == engine::Vec3(0.0f)) {
        return;
    }
    if (engine::Transform* pivot = AimPivot()) {
        pivot->setRotation(engine::math::LookRotation(direction, engine::math::Up));
    }
    const float fraction = ForceFraction();
    // Written so that a NaN fraction (0 / 0) reads as no pull rather than a NaN position.
    const float clamped = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    if (engine::SceneObject* joint = stretchedJoint.get()) {
        joint->transform().setLocalPosition({0.0f, 0.0f, kStretchSpan * clamped + kStretchMin});
    }
    SetAimColor(fraction);
}

float AimShotVisual::ForceFraction() const {
    // PickupTrigger does not derive from AimForceSource, so this is a cast across to another base
    // of the actual object. It gives null both for an unset controller and for one that does not
    // implement the interface.
    const auto* source = dynamic_cast<const AimForceSource*>(playerController.get());
    if (source == nullptr) {
        return 0.0f;
    }
    // A force of 2.5 with a maximum of 5 gives 0.5.
    return source->Force() / source->MaxSlingForce();
}

void AimShotVisual::SetAimColor(float fraction) {
    const engine::Color tint = forceGradient.Evaluate(fraction);
    for (const auto& material : {arrowMaterial, circleMaterial, stretchedArrowMaterial}) {
        if (engine::Material* m = material.get()) {
            m->SetColor(kTint, tint);
        }
    }
}

void AimShotVisual::Describe(engine::TypeBuilder& t) {
    t.Field("playerController", &AimShotVisual::playerController);
    t.Field("aimShot", &AimShotVisual::aimShot);
    t.Field("Arrow", &AimShotVisual::Arrow);
    t.Field("Circle", &AimShotVisual::Circle);
    t.Field("StretchedArrow", &AimShotVisual::StretchedArrow);
    t.Field("aimPivot", &AimShotVisual::aimPivot);
    t.Field("stretchedJoint", &AimShotVisual::stretchedJoint);
    t.Field("rootTransform", &AimShotVisual::rootTransform);
    t.Field("OnStartGameplay", &AimShotVisual::OnStartGameplay);
    t.Field("forceGradient", &AimShotVisual::forceGradient);
    t.Operation("SetAimShotEnabled", &AimShotVisual::SetAimShotEnabled);
    t.Operation("InitialSetup", &AimShotVisual::InitialSetup);
}

} // namespace game
