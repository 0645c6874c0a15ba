#include "game/enemies/WalkingEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/GameStatus.h"
#include "game/core/Removal.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

// Distance on the ground plane: height does not count toward reach or range.
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

engine::Animator::Parameter IsAttack() {
    static const engine::Animator::Parameter id = engine::Animator::Id("isAttack");
    return id;
}

engine::Animator::Parameter Move() {
    static const engine::Animator::Parameter id = engine::Animator::Id("move");
    return id;
}

} // namespace

void WalkingEnemy::Awake() {
    EnemyBase::Awake();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->speed = baseSpeed;
    }
}

void WalkingEnemy::Update() {
    if (!isAlive) {
        return;
    }
    if (!GameStatus::IsPlaying()) {
        StandStill();
        return;
    }
    UpdateAllTimers();
    engine::Transform* playerTrs = PlayerTrs();
    if (playerTrs == nullptr) {
        return;
    }
    const float distance = HorizontalDistance(playerTrs->position(), transform().position());
    engine::Animator* animator = anim.get();
    if (distance > minAttackDistance) {
        if (animator != nullptr) {
            animator->SetBool(IsAttack(), false);
        }
        LeaveReach();
        MoveTowardPlayer();
        return;
    }
    Halt();
    if (animator != nullptr) {
        animator->ResetTrigger(Move());
        animator->SetBool(IsAttack(), true);
    }
    if (canAttack) {
        GatherTowardAct();
    }
}

// The act comes once enough time has gathered; an enemy with a wind-up shows it for its last part.
void WalkingEnemy::GatherTowardAct() {
    _attackElapsedTime += engine::Time::deltaTime();
    const float interval = 1.0f / attackSpeed;
    const float windUp = std::min(WindUpTime(), interval);
    if (windUp > 0.0f && !_windingUp && _attackElapsedTime > interval - windUp) {
        _windingUp = true;
        BeginWindUp();
    }
    if (_attackElapsedTime > interval) {
        if (_windingUp) {
            _windingUp = false;
            EndWindUp(false);
        }
        ActOnPlayer();
        _attackElapsedTime = 0.0f;
    }
}

// A player who leaves the reach during a wind-up has escaped the blow: the next one winds up
// afresh rather than landing the moment the player is back.
void WalkingEnemy::LeaveReach() {
    if (_windingUp) {
        _windingUp = false;
        _attackElapsedTime = std::min(_attackElapsedTime, 1.0f / attackSpeed - WindUpTime());
        EndWindUp(true);
    }
    if (!KeepsGatheredTime()) {
        _attackElapsedTime = 0.0f;
    }
}

// Sends the agent to the player, unless the enemy may not move (it then halts) or the agent is
// already on its way there.
void WalkingEnemy::MoveTowardPlayer() {
    const PlayerController* player = Player();
    if (player == nullptr || !player->isAlive) {
        return;
    }
    if (!canMove) {
        Halt();
        return;
    }
    engine::NavMeshAgent* a = agent.get();
    if (a == nullptr || !a->isOnNavMesh()) {
        return;
    }
    const engine::Vec3 target = player->transform().position();
    const engine::Vec3 offset = a->destination() - target;
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <
        engine::math::kSquaredLengthEpsilon) {
        return;
    }
    a->SetDestination(target);
    if (engine::Animator* animator = anim.get()) {
        animator->SetTrigger(Move());
    }
}

// Outside Playing nothing walks. A pause disables the agent through the state hook, but the
// initial screen and the end of a level are set without it: the agent is stopped here instead.
void WalkingEnemy::StandStill() {
    engine::NavMeshAgent* a = agent.get();
    if (a == nullptr || !a->enabled() || !a->isOnNavMesh()) {
        return;
    }
    const engine::Vec3 offset = a->destination() - transform().position();
    if (offset.x * offset.x + offset.z * offset.z > engine::math::kSquaredLengthEpsilon) {
        Halt();
    }
}

// Halts the agent where its object stands.
void WalkingEnemy::Halt() {
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetDestination(transform().position());
    }
}

// Paused halts and disables an agent standing on the mesh; Playing enables it again while the
// enemy lives.
void WalkingEnemy::GameStateChanged(GameState state) {
    engine::NavMeshAgent* a = agent.get();
    if (a == nullptr) {
        return;
    }
    if (state == GameState::Paused) {
        if (a->isOnNavMesh()) {
            a->SetDestination(transform().position());
            a->setEnabled(false);
        }
    } else if (state == GameState::Playing && isAlive) {
        a->setEnabled(true);
    }
}

// No more moving or acting; the body goes a little later.
void WalkingEnemy::OnDie() {
    if (_windingUp) {
        _windingUp = false;
        EndWindUp(false);
    }
    canMove = false;
    canAttack = false;
    if (engine::Animator* animator = anim.get()) {
        animator->ResetTrigger(Move());
        animator->SetBool(IsAttack(), false);
    }
    EnemyBase::OnDie();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->setEnabled(false);
    }
    Remove(gameObject(), "died", kDestroyDelay);
}

void WalkingEnemy::Describe(engine::TypeBuilder& t) {
    EnemyBase::Describe(t);
    t.Field("agent", &WalkingEnemy::agent);
    t.Field("baseSpeed", &WalkingEnemy::baseSpeed).AtLeast(0).AtMost(100).Unit("wu/s");
    t.Field("minAttackDistance", &WalkingEnemy::minAttackDistance).AtLeast(0).Unit("wu");
    t.Field("hitDamage", &WalkingEnemy::hitDamage).Unit("health");
    t.Field("attackSpeed", &WalkingEnemy::attackSpeed).AtLeast(0).Unit("attacks/s");
}

} // namespace game
