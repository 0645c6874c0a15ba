#pragma once

#include <string>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldLoader;
class Object;
class TypeBuilder;
} // namespace engine

namespace game {

// Spells out a switch's state beside its name ("On" / "Off", in its own colour): on a small screen a
// picture swap alone is easy to misread. Shows the state on its first frame; the scene calls Show
// when the switch changes.
class SwitchStateLabel : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<bool>> variable;
    engine::Ref<engine::Text> label;
    std::string onText = "On";
    std::string offText = "Off";
    engine::Color onColor{0.06f, 0.08f, 0.12f, 1.0f};
    engine::Color offColor{0.06f, 0.08f, 0.12f, 0.45f};

    void Start() override { Show(); }
    void Show();

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
