#include "game/enemies/MeleeEnemy.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/enemies/EnemyMotion.h"
#include "game/flow/GameManager.h"

namespace game {

void MeleeEnemy::Awake() {
    EnemyBase::Awake();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->speed = baseSpeed;
    }
}

void MeleeEnemy::Update() {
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
        MoveTowardPlayer();
        return;
    }
    enemy_motion::Halt(agent.get(), position);
    if (animator != nullptr) {
        animator->ResetTrigger("move");
        animator->SetBool("isAttack", true);
    }
    if (canAttack) {
        _attackElapsedTime += engine::Time::deltaTime();
        if (_attackElapsedTime > 1.0f / attackSpeed) {
            Attack();
            _attackElapsedTime = 0.0f;
        }
    }
}

void MeleeEnemy::MoveTowardPlayer() {
    enemy_motion::MoveTowardPlayer(agent.get(), anim.get(), canMove, transform().position(), Player());
}

void MeleeEnemy::Attack() {
    PlayerController* player = Player();
    if (player == nullptr || !player->isAlive) {
        return;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("attack", {{"attacker", gameObject().name()},
                                       {"target", player->gameObject().name()},
                                       {"damage", hitDamage}});
    }
    player->Damage(hitDamage);
}

void MeleeEnemy::GameStateChanged(GameState state) {
    enemy_motion::FollowGameState(agent.get(), state, transform().position(), isAlive);
}

void MeleeEnemy::OnDie() {
    canMove = false;
    canAttack = false;
    enemy_motion::StopActing(anim.get());
    EnemyBase::OnDie();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->setEnabled(false);
    }
    gameObject().world().Destroy(&gameObject(), kDestroyDelay);
}

void MeleeEnemy::Describe(engine::TypeBuilder& t) {
    EnemyBase::Describe(t);
    t.Field("agent", &MeleeEnemy::agent);
    t.Field("baseSpeed", &MeleeEnemy::baseSpeed);
    t.Field("minAttackDistance", &MeleeEnemy::minAttackDistance);
    t.Field("hitDamage", &MeleeEnemy::hitDamage);
    t.Field("attackSpeed", &MeleeEnemy::attackSpeed);
}

} // namespace game
