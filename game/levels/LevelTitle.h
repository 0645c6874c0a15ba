#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

// What a level is called on screen, and whether it teaches the controls; on a level template's root.
class LevelTitle : public engine::Component {
public:
    std::string title;
    bool showsTutorial = false;

    // What to call a level: its authored title, else its object's name.
    static std::string Of(const engine::SceneObject& level);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
