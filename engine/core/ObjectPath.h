#pragma once

#include <string>

namespace engine {

class SceneObject;

// "Level 1/Player/Trajectory": the names from the root down, for messages about an object.
std::string ObjectPath(const SceneObject& object);

} // namespace engine
