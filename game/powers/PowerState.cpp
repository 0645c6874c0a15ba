#include "game/powers/PowerState.h"

namespace game {

const char* ToString(PowerState state) {
    switch (state) {
    case PowerState::None:
        return "None";
    case PowerState::Base:
        return "Base";
    case PowerState::Improvement:
        return "Improvement";
    case PowerState::Evolution:
        return "Evolution";
    }
    return "Unknown";
}

} // namespace game
