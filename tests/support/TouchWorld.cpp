/*
 * Puts a scripted input backend into a test world and resets the global screen and multi-touch
 * state around its lifetime.
 */
#include "tests/support/TouchWorld.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace test {

TouchWorld::TouchWorld(float dt) : _test(dt) {
    engine::Application::setMultiTouchEnabled(true);
    engine::Screen::Reset();
    // Ownership moves into SetBackend, so `_script` is a non-owning pointer.
    _script =
        &world().GetService<engine::InputSystem>().SetBackend(std::make_unique<engine::ScriptedInput>());
}

TouchWorld::~TouchWorld() {
    engine::Screen::Reset();
    engine::Application::setMultiTouchEnabled(true);
}

} // namespace test
