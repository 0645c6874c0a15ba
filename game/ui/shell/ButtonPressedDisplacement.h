#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class FieldLoader;
class Object;
class TypeBuilder;
} // namespace engine

namespace game {

// Pushes a button's text down while the button is held, so the press reads as a press. The scene
// binds the button's pointer down and up to Down and Up.
class ButtonPressedDisplacement : public engine::Component {
public:
    int offsetX = 0;
    int offsetY = 4;
    engine::Ref<engine::RectTransform> textRect;
    engine::Vec3 pos{0.0f};
    engine::Ref<engine::Button> button;

    void Start() override;
    void Down();
    void Up();

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    bool Interactable() const { return button && button->IsInteractable(); }
};

} // namespace game
