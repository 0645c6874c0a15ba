#pragma once

namespace app {

// Until the power cards exist, a level-up's power choice closes as soon as it opens: the player
// comes out of the level-up's invulnerability and play goes on. The bot answers choices itself, so
// only the window installs this.
class PowerChoiceStandIn {
public:
    PowerChoiceStandIn();
    ~PowerChoiceStandIn();
    PowerChoiceStandIn(const PowerChoiceStandIn&) = delete;
    PowerChoiceStandIn& operator=(const PowerChoiceStandIn&) = delete;
};

} // namespace app
