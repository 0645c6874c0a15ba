#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// What a level is called on screen, and whether it teaches the controls; on a level template's root.
class LevelTitle : public engine::Component {
public:
    std::string title;
    bool showsTutorial = false;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
