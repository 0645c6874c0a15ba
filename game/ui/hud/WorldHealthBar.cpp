/*
 * Scales and shifts a fill object to match a character's health. LateUpdate derives a fraction
 * from 0 to 1, lets ShowParts switch the child objects, and touches the fill's transform only when
 * the fraction differs from the one last drawn.
 */
#include "game/ui/hud/WorldHealthBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"

namespace game {

void WorldHealthBar::LateUpdate() {
    const Hittable* watched = hittable.get();
    engine::SceneObject* bar = fill.get();
    if (watched == nullptr || bar == nullptr || watched->maxHealth <= 0) {
        return;
    }
    const float fraction = std::clamp(
        static_cast<float>(watched->currentHealth) / static_cast<float>(watched->maxHealth), 0.0f, 1.0f);
    ShowParts(!(hideWhenFull && fraction >= 1.0f));
    // The initial _fraction of -1 lies outside the clamped range, so the first pass gets through
    // and draws.
    if (fraction == _fraction) {
        return;
    }
    _fraction = fraction;
    engine::Transform& t = bar->transform();
    const engine::Vec3 scale = t.localScale();
    t.setLocalScale(engine::Vec3(fullWidth * fraction, scale.y, scale.z));
    const engine::Vec3 at = t.localPosition();
    // Scaling shrinks the fill about its centre, so it also moves left by half the width lost.
    // With fullWidth 2 and a fraction of 0.25, the scale is 0.5 and x is -0.75, which keeps the
    // left edge at -1.
    t.setLocalPosition(engine::Vec3(-0.5f * fullWidth * (1.0f - fraction), at.y, at.z));
}

// Switches the children and leaves the bar's own object active.
void WorldHealthBar::ShowParts(bool shown) {
    if (shown == _shown) {
        return;
    }
    _shown = shown;
    for (engine::Transform* child : transform().children()) {
        child->gameObject().SetActive(shown);
    }
}

void WorldHealthBar::Describe(engine::TypeBuilder& t) {
    t.Field("hittable", &WorldHealthBar::hittable);
    t.Field("fill", &WorldHealthBar::fill);
    t.Field("fullWidth", &WorldHealthBar::fullWidth).Above(0).Unit("bar units");
    t.Field("hideWhenFull", &WorldHealthBar::hideWhenFull);
    t.Validate([](engine::Object& self, engine::FieldLoader& loader) {
        const auto& bar = static_cast<const WorldHealthBar&>(self);
        engine::RequireAssigned(loader, bar.hittable.wasAssigned(), "hittable");
        engine::RequireAssigned(loader, bar.fill.wasAssigned(), "fill");
    });
}

} // namespace game
