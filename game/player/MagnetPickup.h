#pragma once

#include "game/player/BasePickup.h"

namespace game {

// On arrival widens the target's pickup range for a while (for good with a negative duration).
class MagnetPickup : public BasePickup {
public:
    float magnetRange = 10.0f;
    // Seconds of the owner's timer time.
    float magnetDuration = 10.0f;

    void ActivatePickup() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
