#include "game/enemies/MeleeEnemy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/core/DamageSource.h"
#include "game/player/PlayerController.h"

namespace game {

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
    const DamageSource source("melee", KindName());
    player->Damage(hitDamage);
}

} // namespace game
