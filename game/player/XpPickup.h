#pragma once

#include "game/player/BasePickup.h"

namespace game {

// Dropped by killed enemies; its XP reaches the level system on arrival.
class XpPickup : public BasePickup {
protected:
    int xpAmount = 10;

public:
    // The dying enemy sets the XP right after creating the pickup.
    void SetXpAmount(int amount) { xpAmount = amount; }
    int XpAmount() const { return xpAmount; }

    void ActivatePickup() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
