#pragma once

#include "game/player/BasePickup.h"

namespace game {

// Heals at the moment of contact, on every contact that counts; on arrival it is only removed.
class HealthPickup : public BasePickup {
protected:
    int healAmount = 10;
    // When set, healAmount is a percentage of the target's maximum health.
    bool healPercentage = false;

public:
    void Pickup(Hittable* newTarget) override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
