/*
 * Extends the contact step: the base class records the target first, then the amount is worked
 * out, flat or as a share of maxHealth, and given to the object passed in.
 */
#include "game/player/HealthPickup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"

namespace game {

namespace {
int PercentOf(int percent, int whole) {
    // Working in double keeps the product from overflowing int, and floor rounds down: 15 percent
    // of 50 is 7.5, so 7. The clamp comes before the cast because converting an out-of-range
    // double to int is undefined.
    const double amount = std::floor(static_cast<double>(percent) * whole / 100.0);
    return static_cast<int>(std::clamp(amount, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
} // namespace

void HealthPickup::Pickup(Hittable* newTarget) {
    BasePickup::Pickup(newTarget);
    if (newTarget == nullptr) {
        return;
    }
    const int amount = healPercentage ? PercentOf(healAmount, newTarget->maxHealth) : healAmount;
    // Heal caps at maxHealth and then runs the target's OnHeal.
    newTarget->Heal(amount);
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("pickup", {{"kind", "health"}, {"amount", amount}});
    }
}

void HealthPickup::Describe(engine::TypeBuilder& t) {
    BasePickup::Describe(t);
    t.Field("healAmount", &HealthPickup::healAmount).Unit("health, or % of maxHealth");
    t.Field("healPercentage", &HealthPickup::healPercentage);
}

} // namespace game
