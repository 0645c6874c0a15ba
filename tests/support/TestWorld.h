#pragma once

#include <cstdint>

#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"

namespace test {

// A world with every content type registered, stepped in whole frames of a fixed dt.
class TestWorld {
public:
    explicit TestWorld(float dt = 1.0f / 60.0f);

    engine::World& world() { return _world; }
    engine::World* operator->() { return &_world; }
    float dt() const { return _dt; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Frames stepped so far.
    std::int64_t frame() const { return _frames; }

private:
    engine::World _world;
    float _dt;
    std::int64_t _frames = 0;
};

} // namespace test
