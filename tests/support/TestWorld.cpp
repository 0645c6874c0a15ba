#include "tests/support/TestWorld.h"

#include "engine/core/Time.h"
#include "game/GameTypes.h"

namespace test {

TestWorld::TestWorld(float dt) : _dt(dt) {
    game::RegisterGameTypes();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _world.Step(_dt);
        ++_frames;
    }
}

void TestWorld::StepSeconds(float seconds) {
    if (_dt <= 0.0f) {
        return;
    }
    // The tolerance keeps float rounding of dt from costing an extra frame.
    const double target = engine::Time::unscaledTime() + seconds - 1e-6;
    while (engine::Time::unscaledTime() < target) {
        Step();
    }
}

} // namespace test
