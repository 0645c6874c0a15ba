#pragma once

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/flow/GameState.h"
#include "game/player/PlayerController.h"

// Steps shared by the enemies that walk on the navigation mesh.
namespace game::enemy_motion {

// Distance on the ground plane: height does not count toward reach or range.
inline float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Halts the agent where its object stands.
inline void Halt(engine::NavMeshAgent* agent, const engine::Vec3& position) {
    if (agent != nullptr) {
        agent->SetDestination(position);
    }
}

// Sends the agent to the player, unless the enemy may not move (it then halts) or the agent is
// already on its way there.
inline void MoveTowardPlayer(engine::NavMeshAgent* agent, engine::Animator* anim, bool canMove,
                             const engine::Vec3& position, PlayerController* player) {
    if (player == nullptr || !player->isAlive) {
        return;
    }
    if (!canMove) {
        Halt(agent, position);
        return;
    }
    if (agent == nullptr || !agent->isOnNavMesh()) {
        return;
    }
    const engine::Vec3 target = player->transform().position();
    const engine::Vec3 offset = agent->destination() - target;
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z < 1e-10f) {
        return;
    }
    agent->SetDestination(target);
    if (anim != nullptr) {
        anim->SetTrigger("move");
    }
}

// Paused halts and disables an agent standing on the mesh; Playing enables it again while the
// enemy lives.
inline void FollowGameState(engine::NavMeshAgent* agent, GameState state, const engine::Vec3& position,
                            bool alive) {
    if (agent == nullptr) {
        return;
    }
    if (state == GameState::Paused) {
        if (agent->isOnNavMesh()) {
            agent->SetDestination(position);
            agent->setEnabled(false);
        }
    } else if (state == GameState::Playing && alive) {
        agent->setEnabled(true);
    }
}

// The walking enemies' side of death: no more moving or attacking, then the body goes later.
inline void StopActing(engine::Animator* anim) {
    if (anim != nullptr) {
        anim->ResetTrigger("move");
        anim->SetBool("isAttack", false);
    }
}

} // namespace game::enemy_motion
