/*
 * Packs the authored fields into shake settings and starts a position tween on the object's own
 * transform, replacing what ran before. Duration and strength default to zero, so a visible shake
 * needs authored values.
 */
#include "game/utility/CameraShake.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void CameraShake::Shake() {
    // Clears the object's tweens first, so that quick repeated calls do not pile shakes on top of
    // each other.
    engine::tween::Kill(gameObject());
    engine::ShakeSettings settings;
    settings.strength = shakeStrenght;
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.snapping = false;
    // The jumps weaken toward the end, so the shake settles instead of stopping abruptly.
    settings.fadeOut = true;
    engine::tween::ShakePosition(transform(), shakeDuration, settings).SetEase(shakeEase);
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("shake", {{"object", gameObject().name()}, {"duration", shakeDuration}});
    }
}

void CameraShake::Describe(engine::TypeBuilder& t) {
    t.Field("shakeDuration", &CameraShake::shakeDuration).Unit("s");
    t.Field("shakeEase", &CameraShake::shakeEase);
    t.Field("shakeStrenght", &CameraShake::shakeStrenght).Unit("wu");
    t.Field("vibrato", &CameraShake::vibrato).Unit("jumps/s");
    t.Field("randomness", &CameraShake::randomness).InRange(0, 180).Unit("degrees");
    t.Operation("Shake", &CameraShake::Shake);
}

} // namespace game
