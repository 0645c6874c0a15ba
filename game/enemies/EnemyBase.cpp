/*
 * Carries what enemies share from spawn to death: joining the level, being frozen or knocked back,
 * and paying out XP. Awake fills the health and subscribes to game events, and Start gathers the
 * materials and begins the delayed registration. Freeze and KnockBack follow one pattern: an
 * effect timer measures the time, an entry in stunIdentifiers blocks actions, and the timer's
 * OnComplete undoes both. canMove and canAttack are switched together through SetActionsEnable,
 * which refuses to enable them while a stun is listed, so an entry must be removed before actions
 * are enabled.
 */
#include "game/enemies/EnemyBase.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/DamageSource.h"
#include "game/core/GameStatus.h"
#include "game/core/Removal.h"
#include "game/core/Timer.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/XpPickup.h"

namespace game {

namespace {
// A channel that was not assigned is skipped, so an enemy can be set up without some of them.
template <class T>
void Listen(const engine::Ref<engine::EventChannel<>>& channel, T* target, void (T::*handler)()) {
    if (engine::EventChannel<>* c = channel.get()) {
        c->Register(target, handler);
    }
}

template <class T>
void StopListening(const engine::Ref<engine::EventChannel<>>& channel, T* target, void (T::*handler)()) {
    if (engine::EventChannel<>* c = channel.get()) {
        c->Unregister(target, handler);
    }
}
} // namespace

// Each channel or GameStatus handler added here has its counterpart in OnDestroy with the same
// handler; a new subscription of that kind needs a line in both.
void EnemyBase::Awake() {
    currentHealth = maxHealth;
    Listen(OnStartGameplay, this, &EnemyBase::OnStartGameplayRaised);
    Listen(OnPlayerWin, this, &EnemyBase::OnPlayerWinRaised);
    Listen(OnPlayerLose, this, &EnemyBase::OnPlayerLoseRaised);
    GameStatus::OnGameStateChanged.Add(this, &EnemyBase::OnGameStateChangedRaised);
    OnDamaged.Add(this, [](int amount) { OnAnyEnemyDamaged.Raise(amount); });
}

void EnemyBase::OnDestroy() {
    StopListening(OnStartGameplay, this, &EnemyBase::OnStartGameplayRaised);
    StopListening(OnPlayerWin, this, &EnemyBase::OnPlayerWinRaised);
    StopListening(OnPlayerLose, this, &EnemyBase::OnPlayerLoseRaised);
    GameStatus::OnGameStateChanged.Remove(this, &EnemyBase::OnGameStateChangedRaised);
    Hittable::OnDestroy();
}

// A subclass that overrides this without calling it, as Dummy does, gets neither the materials
// that show frost nor the registration with the level.
void EnemyBase::Start() {
    Hittable::Start();
    CollectMaterials();
    StartRoutine(RegisterWithLevel());
}

void EnemyBase::CollectMaterials() {
    // Each renderer's own material instance, so the frost look changes this enemy only.
    auto skinned = gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    // Only the first skinned mesh found is used; further ones are not collected and so do not show
    // the frost level.
    if (!skinned.empty()) {
        _skinnedMeshRenderer = skinned.front();
        if (engine::Material* material = skinned.front()->material()) {
            enemyMaterials.emplace_back(material);
        }
    }
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        // Skinned meshes are renderers of their own kind, handled above.
        if (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) != nullptr) {
            continue;
        }
        _meshRenderers.emplace_back(renderer);
        if (engine::Material* material = renderer->material()) {
            enemyMaterials.emplace_back(material);
        }
    }
}

engine::Routine EnemyBase::RegisterWithLevel() {
    // What follows runs half a second after Start, and until then initialized stays false.
    co_await engine::Seconds{0.5f};
    // An enemy killed in its first half second stays out of the level's list: listed dead, it
    // would hold back the win for good.
    if (!isAlive) {
        co_return;
    }
    // Set before the event is raised, so its listeners already see the enemy as initialized.
    initialized = true;
    OnEnemyRegistered.Raise(this);
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("enemyRegistered", {{"target", gameObject().name()}, {"xp", xpAmount}});
    }
}

PlayerController* EnemyBase::Player() {
    if (!_player) {
        // When no player is found the cache stays empty and the next call looks again, so callers
        // must be ready for null.
        if (PlayerController* player = PlayerController::Instance()) {
            _player = player;
        }
    }
    return _player.get();
}

engine::Transform* EnemyBase::PlayerTrs() {
    PlayerController* player = Player();
    return player != nullptr ? &player->transform() : nullptr;
}

void EnemyBase::StartGameplay() {
    // Enemies of the previous attempt go; those still in their first half second stay.
    if (initialized) {
        Remove(gameObject(), "gameplayStart");
    }
}

void EnemyBase::GameStateChanged(GameState) {}

// Disabling takes effect at once, but enabling is refused while a stun remains. If a 0.5 s
// knock-back ends during a 3 s freeze, its request to enable is ignored because the freeze is
// still listed; the thaw then empties the list and restores both flags.
void EnemyBase::SetActionsEnable(bool enable) {
    if (enable && !stunIdentifiers.empty()) {
        return;
    }
    canAttack = enable;
    canMove = enable;
}

void EnemyBase::SetFrostLevel(float level) {
    for (const engine::Ref<engine::Material>& ref : enemyMaterials) {
        if (engine::Material* material = ref.get()) {
            material->SetFloat(kFrostLevel, level);
        }
    }
}

// Erases one entry, not all equal ones. Two knock-backs with different identifiers list
// kKnockBackStun twice, so the first to end leaves one entry and the enemy stays stunned until the
// second ends.
void EnemyBase::RemoveStun(const std::string& identifier) {
    auto found = std::find(stunIdentifiers.begin(), stunIdentifiers.end(), identifier);
    if (found != stunIdentifiers.end()) {
        stunIdentifiers.erase(found);
        TraceStun("stunEnd", identifier);
    }
}

// Call this after changing the list, because "stuns" reports its current size: freezing an
// unstunned enemy traces 1, and thawing it traces 0.
void EnemyBase::TraceStun(const char* event, const std::string& identifier) const {
    engine::Trace::Detail(event, [&] {
        return nlohmann::json{
            {"target", gameObject().name()}, {"stun", identifier}, {"stuns", stunIdentifiers.size()}};
    });
}

void EnemyBase::Freeze(float duration) {
    // Resistance shortens the freeze in proportion: 4 s at 0.25 becomes 3 s, and at 1 nothing is
    // left, so the enemy is not frozen.
    duration *= 1.0f - std::clamp(freezeResistance, 0.0f, 1.0f);
    // Written as a negated comparison so that a NaN duration is turned away along with zero and
    // negative ones.
    if (!(duration > 0.0f)) {
        return;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("freeze", {{"target", gameObject().name()}, {"duration", duration}});
    }
    // The effect and the animation come before the timer check, so a repeated freeze plays them
    // again even when it only extends the one in force.
    if (engine::ParticleEffect* fx = freezeFX.get()) {
        fx->Play();
    }
    if (engine::Animator* animator = anim.get()) {
        animator->SetTrigger("frozen");
    }
    Timer* timer = Timer::CreateEffectTimer(this, duration, kFrozenTimer);
    // An ending newcomer means a freeze in force took the longer duration and restarted.
    if (timer == nullptr || timer->hasBegunDestroy) {
        return;
    }
    // Reached only for a new freeze. One timer therefore matches one entry, and the single removal
    // in UnFreeze is enough.
    stunIdentifiers.emplace_back(kFreezeStun);
    TraceStun("stunStart", kFreezeStun);
    SetFrostLevel(1.0f);
    SetActionsEnable(false);
    const engine::Ref<EnemyBase> self(this);
    // Runs on natural completion only, as a forced end skips OnComplete. The Ref covers an enemy
    // that is gone by then.
    timer->OnComplete.Add(this, [self] {
        if (EnemyBase* enemy = self.get()) {
            enemy->UnFreeze();
        }
    });
}

void EnemyBase::UnFreeze() {
    SetFrostLevel(0.0f);
    // Must precede SetActionsEnable, which would otherwise find the freeze still listed and return
    // without enabling anything.
    RemoveStun(kFreezeStun);
    SetActionsEnable(true);
    if (engine::ParticleEffect* fx = freezeFX.get()) {
        fx->Stop();
    }
}

// Looks for the longest unblocked path along `direction`, shortening it after each blocked try,
// then slides the enemy along it. `direction` should have unit length, since it is multiplied by
// the distance. When no path is found the enemy is neither turned, moved nor stunned.
void EnemyBase::KnockBack(engine::Vec3 direction, float distance, float duration, std::string identifier) {
    const engine::Vec3 origin = transform().position();
    engine::Vec3 destination = origin;
    int attempts = kKnockBackAttempts;
    float length = distance;
    while (true) {
        // Counted down before the try, so a limit of N allows N - 1 raycasts.
        if (--attempts <= 0) {
            engine::Log::Info("max attempts");
            return;
        }
        if (length < kMinKnockBack) {
            engine::Log::Info("knockBack is too short!");
            return;
        }
        const engine::NavRaycastResult ray = engine::Navigation::Raycast(origin, origin + direction * length);
        if (!ray.blocked) {
            destination = ray.end;
            break;
        }
        length -= kKnockBackShortening;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("knockBack",
                            {{"target", gameObject().name()}, {"distance", length}, {"source", identifier}});
    }

    const engine::Vec3 back = origin - destination;
    // Turns the enemy to face the place it is pushed from, so it slides backwards. A path of
    // almost no length gives no direction to look in and keeps the old rotation. This happens
    // before the timer check, so a repeated knock-back also turns the enemy.
    if (glm::dot(back, back) > engine::math::kSquaredLengthEpsilon) {
        transform().setRotation(engine::math::LookRotation(back, engine::math::Up));
    }

    Timer* timer = Timer::CreateEffectTimer(this, duration, identifier);
    // A knock-back of this identifier in force has restarted and keeps its own path.
    if (timer == nullptr || timer->hasBegunDestroy) {
        return;
    }
    stunIdentifiers.emplace_back(kKnockBackStun);
    TraceStun("stunStart", kKnockBackStun);
    SetActionsEnable(false);

    const engine::Ref<EnemyBase> self(this);
    const engine::Ref<Timer> timerRef(timer);
    // Each position is worked out from the fixed end points, not added to the last one, so uneven
    // frames build up no error.
    timer->OnStep.Add(this, [self, timerRef, origin, destination](float progress) {
        EnemyBase* enemy = self.get();
        if (enemy == nullptr) {
            if (Timer* t = timerRef.get()) {
                // With the enemy gone the timer has no purpose. Ending it still raises OnComplete,
                // whose handler finds no enemy and does nothing.
                t->EndTimer(false);
            }
            return;
        }
        // The timer adds the frame time before raising OnStep, so progress can pass 1: at 0.49 s
        // of 0.5 s, a frame of 0.02 s gives 1.02. The clamp stops the enemy at the destination.
        const float p = std::clamp(progress, 0.0f, 1.0f);
        enemy->transform().setPosition(origin + (destination - origin) * p);
    });
    timer->OnComplete.Add(this, [self] {
        if (EnemyBase* enemy = self.get()) {
            enemy->RemoveStun(kKnockBackStun);
            enemy->SetActionsEnable(true);
        }
    });
}

void EnemyBase::ForceDeath() {
    // Set before Damage, because OnDie reads it to withhold the XP.
    forcedDie = true;
    // A named local, so that it lives until Damage has returned; a temporary would be destroyed
    // before the call.
    const DamageSource source("reset");
    Damage(1000);
}

void EnemyBase::OnDie() {
    Hittable::OnDie();
    if (engine::Animator* animator = anim.get()) {
        animator->SetTrigger("die");
    }
    // Raised before the forced check, so forced deaths are reported too. An enemy killed before it
    // registered is also reported, so listeners must accept one they never saw registered.
    OnEnemyRemoved.Raise(this);
    if (forcedDie) {
        return;
    }
    // This flag alone picks the way of payment: once it is set, the direct award below is skipped,
    // whether or not a pickup could be made.
    if (dropXpPickup) {
        if (const XpPickup* pickupTemplate = XpPickupTemplate.get()) {
            XpPickup* pickup = gameObject().world().Instantiate(*pickupTemplate, transform().position(),
                                                                pickupTemplate->transform().rotation());
            if (pickup != nullptr) {
                // The amount comes from this enemy, so enemies worth different XP can share one
                // pickup template.
                pickup->SetXpAmount(xpAmount);
            }
        }
        return;
    }
    // Without a pickup to drop, the XP goes straight to the player.
    PlayerLevelSystem::OnEnemyKilled.Raise(xpAmount);
}

void EnemyBase::Describe(engine::TypeBuilder& t) {
    Hittable::Describe(t);
    t.Field("anim", &EnemyBase::anim);
    t.Field("dropXpPickup", &EnemyBase::dropXpPickup);
    t.Field("xpAmount", &EnemyBase::xpAmount).Unit("XP");
    t.Field("XpPickupTemplate", &EnemyBase::XpPickupTemplate);
    t.Field("OnStartGameplay", &EnemyBase::OnStartGameplay);
    t.Field("OnPlayerWin", &EnemyBase::OnPlayerWin);
    t.Field("OnPlayerLose", &EnemyBase::OnPlayerLose);
    t.Field("kindName", &EnemyBase::kindName);
    t.Field("canMove", &EnemyBase::canMove);
    t.Field("canAttack", &EnemyBase::canAttack);
    // Freeze clamps the value again, so one set from code outside this range cannot lengthen a
    // freeze.
    t.Field("freezeResistance", &EnemyBase::freezeResistance).InRange(0, 1);
    t.Operation("ForceDeath", &EnemyBase::ForceDeath);
    t.Operation("SetXPAmount", &EnemyBase::SetXPAmount);
    t.Operation("Freeze", &EnemyBase::Freeze);
    t.Operation("UnFreeze", &EnemyBase::UnFreeze);
}

} // namespace game
