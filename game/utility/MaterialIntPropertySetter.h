#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class TypeBuilder;
} // namespace engine

namespace game {

// Sets an integer property of a renderer's own material from scene wiring.
class MaterialIntPropertySetter : public engine::Component {
public:
    std::string propertyName;
    engine::Ref<engine::MeshRenderer> renderer;

    void SetInt(int value);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
