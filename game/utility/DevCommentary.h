#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// A note to whoever edits the scene. Nothing at run time.
class DevCommentary : public engine::Component {
public:
    std::string commentaryText;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
