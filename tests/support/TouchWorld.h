#pragma once

#include <cstdint>

#include "engine/input/ScriptedInput.h"
#include "engine/math/Math.h"

#include "tests/support/TestWorld.h"

namespace test {

// A test world whose touches come from a script, on the default 540 x 960 screen with multi-touch
// on; both settings are restored afterwards. The shorthands queue an event for the next frame.
class TouchWorld {
public:
    explicit TouchWorld(float dt = 1.0f / 60.0f);
    ~TouchWorld();
    TouchWorld(const TouchWorld&) = delete;
    TouchWorld& operator=(const TouchWorld&) = delete;

    engine::World& world() { return _test.world(); }
    engine::ScriptedInput& script() { return *_script; }
    void Step(int frames = 1) { _test.Step(frames); }
    std::int64_t frame() const { return _test.frame(); }
    std::int64_t next() const { return _test.frame() + 1; }

    void Press(const engine::Vec2& at, int finger = 0) { _script->Press(next(), finger, at); }
    void Move(const engine::Vec2& to, int finger = 0) { _script->Move(next(), finger, to); }
    void Release(const engine::Vec2& at, int finger = 0) { _script->Release(next(), finger, at); }
    void Cancel(const engine::Vec2& at, int finger = 0) { _script->Cancel(next(), finger, at); }

private:
    TestWorld _test;
    engine::ScriptedInput* _script;
};

} // namespace test
