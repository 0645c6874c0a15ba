#pragma once

#include <string>
#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldHook.h"
#include "engine/core/WorldRef.h"
#include "engine/math/Math.h"
#include "game/core/GameState.h"
#include "game/core/Hittable.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
class TypeBuilder;
} // namespace engine

namespace game {

class PlayerController;
class XpPickup;

// Base of every enemy: registers with the level 0.5 s after its first frame, follows the
// start of gameplay and the game state, takes the freeze and knock-back stuns, and hands out
// its XP when it dies.
class EnemyBase : public Hittable {
public:
    using Hittable::Damage;

    static constexpr const char* kFreezeStun = "Freeze";
    static constexpr const char* kKnockBackStun = "KnockBack";
    static constexpr const char* kFrozenTimer = "frozenTimer";
    static constexpr const char* kFrostLevel = "_Frostlevel";
    static constexpr int kKnockBackAttempts = 40;
    static constexpr float kKnockBackShortening = 0.5f;
    static constexpr float kMinKnockBack = 0.5f;

    // Raised with the amount whenever damage lands on any enemy, for the shell's hit sound.
    inline static engine::WorldHook<int> OnAnyEnemyDamaged;
    // The level keeps its list of enemies by these: an enemy joins it half a second after it is
    // made, if still alive, and leaves it when it dies.
    inline static engine::WorldHook<EnemyBase*> OnEnemyRegistered;
    inline static engine::WorldHook<EnemyBase*> OnEnemyRemoved;

protected:
    engine::Ref<engine::Animator> anim;

public:
    bool dropXpPickup = false;
    int xpAmount = 10;
    engine::Ref<XpPickup> XpPickupTemplate;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;
    engine::Ref<engine::EventChannel<>> OnPlayerWin;
    engine::Ref<engine::EventChannel<>> OnPlayerLose;
    bool forcedDie = false;
    // The share of every freeze this enemy shrugs off (0: frozen as long as asked, 1: never).
    float freezeResistance = 0.0f;
    // What the player reads when this enemy hurts or kills them ("Ranged Enemy"); empty: the
    // class's own name.
    std::string kindName;

private:
    inline static engine::WorldRef<PlayerController> _player;

public:
    bool canMove = true;
    bool canAttack = true;
    bool initialized = false;

private:
    engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;

protected:
    // Material instances of this enemy's renderers, which take the frost look.
    std::vector<engine::Ref<engine::Material>> enemyMaterials;

public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDie() override;

    virtual void PlayerWin() {}
    virtual void PlayerLose() {}
    virtual void StartGameplay();
    virtual void GameStateChanged(GameState state);
    // Pushes the enemy along `direction` (unit length) over `duration` seconds of its timer time,
    // as far along the navigation mesh as the mesh allows.
    virtual void KnockBack(engine::Vec3 direction, float distance, float duration, std::string identifier);
    // Enabling does nothing while a stun is in force.
    virtual void SetActionsEnable(bool enable);

    void Freeze(float duration);
    void UnFreeze();
    void ForceDeath();
    void SetXPAmount(int enemyXp) { xpAmount = enemyXp; }
    std::string KindName() const { return kindName.empty() ? DefaultKindName() : kindName; }

    static void Describe(engine::TypeBuilder& t);

protected:
    virtual std::string DefaultKindName() const { return "Enemy"; }
    // The player, looked up again once the cached one is gone; none when there is no player.
    static PlayerController* Player();
    static engine::Transform* PlayerTrs();

private:
    void CollectMaterials();
    engine::Routine RegisterWithLevel();
    void SetFrostLevel(float level);
    void RemoveStun(const std::string& identifier);
    void TraceStun(const char* event, const std::string& identifier) const;
    void OnStartGameplayRaised() { StartGameplay(); }
    void OnPlayerWinRaised() { PlayerWin(); }
    void OnPlayerLoseRaised() { PlayerLose(); }
    void OnGameStateChangedRaised(GameState state) { GameStateChanged(state); }
};

} // namespace game
