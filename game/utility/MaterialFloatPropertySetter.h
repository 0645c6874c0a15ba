#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/registry/OperationBinding.h"
#include "engine/tween/Ease.h"

namespace engine {
class MeshRenderer;
class TypeBuilder;
} // namespace engine

namespace game {

// Sets or glides a float property of a renderer's own material from scene wiring ("_Progress" of
// a charge ring, "_Frostlevel" of a body).
class MaterialFloatPropertySetter : public engine::Component {
public:
    std::string propertyName;
    float duration = 1.0f;
    engine::Ease ease = engine::kDefaultEase;
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::OperationBinding> onComplete;

    void SetFloat(float value);
    // Needs the renderer: without one it logs an error naming this object.
    void SetFloatTween(float toValue);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
