#pragma once

namespace game {

// What the aim arrow reads of the pull: the player controller implements it beside
// PickupTrigger, so the arrow needs no more of the controller than this.
class AimForceSource {
public:
    virtual ~AimForceSource() = default;
    // Current pull, 0 while not aiming.
    virtual float Force() const = 0;
    // The pull at which the arrow is fully stretched. [Limit: > 0]
    virtual float MaxSlingForce() const = 0;
};

} // namespace game
