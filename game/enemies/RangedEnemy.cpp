#include "game/enemies/RangedEnemy.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Projectile.h"
#include "game/enemies/EnemyMotion.h"
#include "game/flow/GameManager.h"

namespace game {

void RangedEnemy::Awake() {
    EnemyBase::Awake();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->speed = baseSpeed;
    }
}

void RangedEnemy::Update() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->CurrentState() != GameState::Playing || !isAlive) {
        return;
    }
    UpdateAllTimers();
    engine::Transform* playerTrs = PlayerTrs();
    if (playerTrs == nullptr) {
        return;
    }
    const engine::Vec3 position = transform().position();
    const float distance = enemy_motion::HorizontalDistance(playerTrs->position(), position);
    engine::Animator* animator = anim.get();
    if (distance > minAttackDistance) {
        if (animator != nullptr) {
            animator->SetBool("isAttack", false);
        }
        _attackElapsedTime = 0.0f;
        MoveTowardPlayer();
        return;
    }
    if (animator != nullptr) {
        animator->SetBool("isAttack", true);
        animator->ResetTrigger("move");
    }
    enemy_motion::Halt(agent.get(), position);
    if (canAttack) {
        _attackElapsedTime += engine::Time::deltaTime();
        if (_attackElapsedTime > 1.0f / attackSpeed) {
            Shoot();
            _attackElapsedTime = 0.0f;
        }
    }
}

void RangedEnemy::MoveTowardPlayer() {
    enemy_motion::MoveTowardPlayer(agent.get(), anim.get(), canMove, transform().position(), Player());
}

void RangedEnemy::Shoot() {
    engine::Transform* playerTrs = PlayerTrs();
    const Projectile* bullet = projectileTemplate.get();
    engine::SceneObject* muzzle = bulletParent.get();
    if (playerTrs == nullptr || bullet == nullptr || muzzle == nullptr) {
        return;
    }
    const engine::Vec3 toPlayer = playerTrs->position() - transform().position();
    if (glm::dot(toPlayer, toPlayer) > 1e-10f) {
        transform().setRotation(engine::math::LookRotation(toPlayer, engine::math::Up));
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("shot", {{"shooter", gameObject().name()}});
    }
    Projectile* shot = gameObject().world().Instantiate(*bullet, muzzle->transform().position(),
                                                        muzzle->transform().rotation());
    if (shot != nullptr) {
        shot->SetDamage(hitDamage);
        shot->InitProjectile(bulletSpeed);
    }
}

void RangedEnemy::GameStateChanged(GameState state) {
    enemy_motion::FollowGameState(agent.get(), state, transform().position(), isAlive);
}

void RangedEnemy::OnDie() {
    canMove = false;
    canAttack = false;
    enemy_motion::StopActing(anim.get());
    EnemyBase::OnDie();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->setEnabled(false);
    }
    gameObject().world().Destroy(&gameObject(), kDestroyDelay);
}

void RangedEnemy::Describe(engine::TypeBuilder& t) {
    EnemyBase::Describe(t);
    t.Field("agent", &RangedEnemy::agent);
    t.Field("projectileTemplate", &RangedEnemy::projectileTemplate);
    t.Field("bulletParent", &RangedEnemy::bulletParent);
    t.Field("baseSpeed", &RangedEnemy::baseSpeed);
    t.Field("minAttackDistance", &RangedEnemy::minAttackDistance);
    t.Field("hitDamage", &RangedEnemy::hitDamage);
    t.Field("attackSpeed", &RangedEnemy::attackSpeed);
    t.Field("bulletSpeed", &RangedEnemy::bulletSpeed);
    t.Field("_attackElapsedTime", &RangedEnemy::_attackElapsedTime);
}

} // namespace game
