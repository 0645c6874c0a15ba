#pragma once

namespace game {

// Writes one axis value of a movement detector; the detector swaps handlers on touch down and up.
class IActionHandler {
public:
    virtual ~IActionHandler() = default;
    virtual void Update() = 0;
};

} // namespace game
