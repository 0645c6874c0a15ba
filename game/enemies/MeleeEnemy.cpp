/*
 * Supplies the blow and its warning for an enemy whose timing lives in WalkingEnemy. With the
 * default windUp of 0.3 and one attack a second, BeginWindUp starts the tell once 0.7 s have
 * gathered. EndWindUp stops it, and Attack follows past 1.0 s if the player is still within reach.
 */
#include "game/enemies/MeleeEnemy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/DamageSource.h"
#include "game/enemies/WindUpTell.h"
#include "game/player/PlayerController.h"

namespace game {

// Reach is not tested here: WalkingEnemy::Update gets this far only in a frame that found the
// player within it.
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
    player->Damage(hitDamage, player->transform().position() - transform().position());
}

void MeleeEnemy::BeginWindUp() {
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("windUp", {{"attacker", gameObject().name()}, {"seconds", windUp}});
    }
    if (WindUpTell* tell = GetComponent<WindUpTell>()) {
        tell->Begin(windUp);
    }
}

void MeleeEnemy::EndWindUp(bool escaped) {
    // The flag is false when the blow lands or the enemy dies mid wind-up; the tell must close
    // then too.
    if (escaped && engine::Trace::Enabled()) {
        engine::Trace::Emit("blowEscaped", {{"attacker", gameObject().name()}});
    }
    if (WindUpTell* tell = GetComponent<WindUpTell>()) {
        tell->End();
    }
}

void MeleeEnemy::Describe(engine::TypeBuilder& t) {
    WalkingEnemy::Describe(t);
    t.Field("windUp", &MeleeEnemy::windUp).AtLeast(0).AtMost(5).Unit("s");
}

} // namespace game
