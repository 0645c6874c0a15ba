#pragma once

#include <string>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// An on/off button bound to a shared boolean: a tap flips it, its picture follows the value.
class ToggleButtonBehaviour : public engine::Component {
public:
    std::string onSprite;
    std::string offSprite;
    std::string pressedSprite;
    engine::Ref<engine::SharedVariable<bool>> toggleVariable;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;

    void Start() override;
    void Toggle();
    void UpdateSprite();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
