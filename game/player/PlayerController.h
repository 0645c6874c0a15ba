#pragma once

#include <memory>
#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/core/GameState.h"
#include "game/player/AimForceSource.h"
#include "game/player/DashType.h"
#include "game/player/PickupTrigger.h"

namespace engine {
class Animator;
class ParticleEffect;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

class AimShotVisual;
class PlayerLevelSystem;
class PlayerMovement;
class Power;

// The player character: turns the single touch into dashes (swipe, or aim and release like a
// slingshot), runs the powers around every dash, deals the dash's own damage along its path, and
// reacts to level-ups, death, pauses and the start of gameplay.
class PlayerController : public PickupTrigger, public AimForceSource {
public:
    using Hittable::Damage;

    PlayerController();
    ~PlayerController() override;

    static PlayerController* Instance() { return _instance.get(); }

    engine::Ref<PlayerMovement> movement;
    engine::Ref<PlayerLevelSystem> levelSystem;
    std::vector<std::unique_ptr<Power>> activePowers;

    float DashDistance() const;
    float DashDamage() const;
    engine::LayerMask EnemyLayer() const { return enemyLayer; }
    engine::Vec3 PositionBeforeDash() const { return positionBeforeDash; }
    bool CanRotate() const { return canRotate; }
    engine::ParticleEffect* DashFX() const { return dashFX.get(); }
    PlayerLevelSystem* LevelSystem() const { return levelSystem.get(); }
    bool Aiming() const { return aiming; }
    float MaxSlingForce() const override { return maxSlingForce; }
    float Force() const override { return force; }

    // Adds a fresh copy of a power, or upgrades the active power of the same name.
    void AddPower(std::unique_ptr<Power> power);
    void SetCanRotate(bool rotate);
    void SetFaceDirection(const engine::Vec3& directionPoint, bool lookAway);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnDie() override;
    void OnDamage(int damageValue) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void CheckSlashDash();
    void CheckChargeDash();
    bool PressIsOnInterface() const;
    void CheckCooldown();
    void BeginAim();
    engine::Vec3 FaceAimDirection();
    void Release();
    void TriggerBeforeDashPowers();
    void TriggerAfterDashPowers();
    void EndDash();
    void ResetPlayer();
    void DestroyPowers();
    void SetAnimatorTrigger(const char* trigger);

    void StartGameplay() { ResetPlayer(); }
    void GameStateChanged(GameState state);
    void OnChoosePower() { SetCanTakeDamage(true); }
    void SetCanTakeDamage(bool value);
    // The player's position and facing at a moment of the trace's detail level ("dash", "hit").
    void TracePose(const char* moment) const;
    void LevelUp();

    inline static engine::WorldRef<PlayerController> _instance;

protected:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> vCam;
    engine::Ref<AimShotVisual> aimShotVisual;
    engine::Ref<engine::ParticleEffect> dashFX;
    engine::Ref<engine::ParticleEffect> levelUpFX;
    engine::Ref<engine::ParticleEffect> deathFX;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;
    DashType dashType = DashType::Swipe;
    float minDistanceToTriggerDash = 0.5f;
    engine::LayerMask enemyLayer = 0;
    engine::Vec2 initialPointerPosition{0.0f};
    engine::Vec2 lastPointerPosition{0.0f};
    engine::Vec3 positionBeforeDash{0.0f};
    bool triggeredDash = false;
    bool canRotate = true;
    bool aiming = true; // as created: the first release ends an aim that never began
    // This aim lowered the time scale, so its release puts it back; an aim that never began (the
    // first release of a level) leaves time to whoever set it, the pause menu included.
    bool _aimSlowedTime = false;
    engine::Ref<engine::SharedVariable<engine::Vec2>> AimDirection;
    float slowDownValue = 0.4f;
    float maxSlingForce = 3.0f;
    float force = 0.0f;

private:
    bool _registered = false;
};

} // namespace game
