#pragma once

#include <map>
#include <memory>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JoystickType.h"
#include "game/input/HorizontalAction.h"
#include "game/input/IActionHandler.h"
#include "game/input/TypeOfUpdateAction.h"
#include "game/input/VerticalAction.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Turns touches into the two shared axis values. Per axis, an every-frame handler writes the value
// (a constant, the on-screen stick, or 0) and a touch-down handler takes over from the press to the
// release when the axis has a touch-down action.
class MovementDetector : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<float>> horizontal;
    engine::Ref<engine::SharedVariable<float>> vertical;
    // The detector runs only while one is assigned.
    engine::Ref<engine::SharedVariable<bool>> allowInput;
    HorizontalAction horizontalActions{};
    VerticalAction verticalActions{};
    engine::JoystickType joystickType = engine::JoystickType::Fixed;
    // Kept for the scene; nothing reads it.
    engine::Ref<engine::SceneObject> JoyStickTemplate;
    // The stick in use; required when either axis uses JoyStick.
    engine::Ref<engine::SceneObject> currentInstantiatedJoyStick;
    // Built when a stick is switched on and the scene has no canvas.
    engine::Ref<engine::SceneObject> canvasForJoyStick;

    // The first frame; invoked again it rebuilds the handler maps.
    void Start() override;
    void Update() override;

    void OnJoystickTypeChanged();
    void OnHorizontalActionsChanged();
    void OnVerticalActionsChanged();

    void InitHorizontalActions();
    void InitVerticalActions();

    static void Describe(engine::TypeBuilder& t);

private:
    using HandlerMap = std::map<TypeOfUpdateAction, std::shared_ptr<IActionHandler>>;

    engine::Joystick* CurrentJoystick() const;
    void EnsureCanvas();
    void RemoveJoystickAxis(engine::AxisOptions axis);

    // Shared with the maps, so that rebuilding a map never leaves a current handler dangling.
    std::shared_ptr<IActionHandler> _CurrentHorizontalAction;
    std::shared_ptr<IActionHandler> _CurrentVerticalAction;
    HandlerMap _horizontAlactionHandlers;
    HandlerMap _verticalActionHandlers;
};

} // namespace game
