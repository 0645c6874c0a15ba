#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
class SceneObject;
class Transform;
class TypeBuilder;
} // namespace engine

namespace game {

class PickupTrigger;

// The aim arrow: meshes on a pivot at the player that turn toward the aim point, stretch with
// the pull and take their colour from a gradient. The controller shows it when an aim begins,
// feeds it the aim point every frame and hides it at the release.
class AimShotVisual : public engine::Component {
public:
    // The player controller; its pull is read through AimForceSource.
    engine::Ref<PickupTrigger> playerController;
    engine::Ref<engine::SceneObject> aimShot;
    engine::Ref<engine::MeshRenderer> Arrow;
    engine::Ref<engine::MeshRenderer> Circle;
    engine::Ref<engine::SkinnedMeshRenderer> StretchedArrow;
    engine::Ref<engine::SceneObject> aimPivot;
    // Its local z sets the stretch.
    engine::Ref<engine::SceneObject> stretchedJoint;
    engine::Ref<engine::SceneObject> rootTransform;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;
    // By pull strength, 0 (none) to 1 (full).
    engine::Gradient forceGradient;

private:
    engine::Ref<engine::Material> arrowMaterial;
    engine::Ref<engine::Material> circleMaterial;
    engine::Ref<engine::Material> stretchedArrowMaterial;
    // The pivot's authored place under its parent: its offset from the player.
    engine::Vec3 aimOffset{0.0f};
    // Set once the pivot is taken out of the player's tree: it is then ours to remove.
    bool ownsDetachedPivot = false;

public:
    engine::Transform* AimPivot() const;

    // Showing places the pivot at the player.
    void SetAimShotEnabled(bool enabled);
    // `hitPos` is the aim point on the ground (height 0).
    void UpdateVisual(engine::Vec3 hitPos);
    void InitialSetup();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    // Pull over maximum, unclamped; none without a controller.
    float ForceFraction() const;
    void SetAimColor(float fraction);
    void FollowPlayer();
};

} // namespace game
