#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Destroys `object` after `delay` seconds and, at the trace's detail level, says why ("died",
// "collected", "hit", ...), so a run's removals can be followed from outside.
void Remove(engine::SceneObject& object, const char* reason, float delay = 0.0f);

} // namespace game
