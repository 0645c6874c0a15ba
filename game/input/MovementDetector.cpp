/*
 * Drives the two shared axis values from flag sets, the on-screen stick and the first touch. Start
 * turns each axis's flags into a map with one every-frame and one touch-down handler, then makes
 * the every-frame one current. Update runs the current handlers first and swaps them on press and
 * release afterwards. The flag-change methods adjust the stick's axes, while the handlers
 * themselves are chosen when the maps are built.
 */
#include "game/input/MovementDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/input/Extension.h"
#include "game/input/InputAction.h"
#include "game/input/InputActionHorizontalJoystick.h"
#include "game/input/InputActionVerticalJoystick.h"
#include "game/input/NullAction.h"

namespace game {

namespace {
using engine::AxisOptions;

// A slot that isn't in the map, as before Start has run, gives null and adds no entry.
std::shared_ptr<IActionHandler> Find(const std::map<TypeOfUpdateAction, std::shared_ptr<IActionHandler>>& map,
                                     TypeOfUpdateAction slot) {
    const auto it = map.find(slot);
    return it != map.end() ? it->second : nullptr;
}

// NullAction is a real handler, so the type has to be tested as well as the pointer; otherwise a
// press on an axis without a touch-down action would replace its every-frame handler.
bool IsNull(const std::shared_ptr<IActionHandler>& handler) {
    return handler == nullptr || dynamic_cast<const NullAction*>(handler.get()) != nullptr;
}
} // namespace

// Looks the component up afresh on each call, giving null both for a missing object and for one
// without a stick.
engine::Joystick* MovementDetector::CurrentJoystick() const {
    engine::SceneObject* object = currentInstantiatedJoyStick.get();
    return object != nullptr ? object->GetComponent<engine::Joystick>() : nullptr;
}

void MovementDetector::InitHorizontalActions() {
    HandlerMap handlers;
    const auto has = [this](HorizontalAction flag) { return Extension::HasFlag(horizontalActions, flag); };
    auto& onUpdate = handlers[TypeOfUpdateAction::OnUpdate];
    // Flags can be combined but one handler wins, in the order of these tests: a set of 34
    // (AlwaysLeft and JoyStick) writes -1 and never reaches the stick branch.
    if (has(HorizontalAction::AlwaysLeft)) {
        onUpdate = std::make_shared<InputAction>(horizontal, -1.0f);
    } else if (has(HorizontalAction::AlwaysRight)) {
        onUpdate = std::make_shared<InputAction>(horizontal, 1.0f);
    } else if (has(HorizontalAction::JoyStick)) {
        engine::Joystick* joystick = CurrentJoystick();
        onUpdate = std::make_shared<InputActionHorizontalJoystick>(horizontal, joystick);
        if (joystick != nullptr) {
            // Both axes share one stick, so this axis's bit is added and the other's is kept.
            joystick->axisOptions = joystick->axisOptions | AxisOptions::Horizontal;
        }
    } else {
        // Still writes 0 on every update it runs, so an earlier axis value does not linger.
        onUpdate = std::make_shared<NullAction>(horizontal, 0.0f);
    }
    auto& onMouseDown = handlers[TypeOfUpdateAction::OnMouseDown];
    if (has(HorizontalAction::RightOnTouchDown)) {
        onMouseDown = std::make_shared<InputAction>(horizontal, 1.0f);
    } else if (has(HorizontalAction::LeftOnTouchDown)) {
        onMouseDown = std::make_shared<InputAction>(horizontal, -1.0f);
    } else {
        onMouseDown = std::make_shared<NullAction>(horizontal, 0.0f);
    }
    // The current handler is not touched here and may still come from the old map; Start picks the
    // new one.
    _horizontAlactionHandlers = std::move(handlers);
}

void MovementDetector::InitVerticalActions() {
    HandlerMap handlers;
    const auto has = [this](VerticalAction flag) { return Extension::HasFlag(verticalActions, flag); };
    auto& onUpdate = handlers[TypeOfUpdateAction::OnUpdate];
    // Forward is +1 and wins over backward, which wins over the stick.
    if (has(VerticalAction::AlwaysForward)) {
        onUpdate = std::make_shared<InputAction>(vertical, 1.0f);
    } else if (has(VerticalAction::AlwaysBackward)) {
        onUpdate = std::make_shared<InputAction>(vertical, -1.0f);
    } else if (has(VerticalAction::JoyStick)) {
        engine::Joystick* joystick = CurrentJoystick();
        onUpdate = std::make_shared<InputActionVerticalJoystick>(vertical, joystick);
        if (joystick != nullptr) {
            joystick->axisOptions = joystick->axisOptions | AxisOptions::Vertical;
        }
    } else {
        onUpdate = std::make_shared<NullAction>(vertical, 0.0f);
    }
    auto& onMouseDown = handlers[TypeOfUpdateAction::OnMouseDown];
    if (has(VerticalAction::ForwardOnTouchDown)) {
        onMouseDown = std::make_shared<InputAction>(vertical, 1.0f);
    } else if (has(VerticalAction::BackwardOnTouchUp)) {
        onMouseDown = std::make_shared<InputAction>(vertical, -1.0f);
    } else {
        onMouseDown = std::make_shared<NullAction>(vertical, 0.0f);
    }
    _verticalActionHandlers = std::move(handlers);
}

void MovementDetector::Start() {
    InitHorizontalActions();
    InitVerticalActions();
    // Has to follow both Init calls, since it reads the maps they fill.
    _CurrentHorizontalAction = Find(_horizontAlactionHandlers, TypeOfUpdateAction::OnUpdate);
    _CurrentVerticalAction = Find(_verticalActionHandlers, TypeOfUpdateAction::OnUpdate);
    OnJoystickTypeChanged();
}

void MovementDetector::Update() {
    if (!allowInput) {
        return;
    }
    if (_CurrentHorizontalAction) {
        _CurrentHorizontalAction->Update();
    }
    if (_CurrentVerticalAction) {
        _CurrentVerticalAction->Update();
    }
    // Handlers have already run, so a swap below shows from the next Update: with only
    // RightOnTouchDown set, a press in frame 10 still writes 0 there and 1 from frame 11.
    if (engine::Input::touchCount() == 0) {
        return;
    }
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    if (phase == engine::TouchPhase::Began) {
        if (auto handler = Find(_horizontAlactionHandlers, TypeOfUpdateAction::OnMouseDown);
            !IsNull(handler)) {
            _CurrentHorizontalAction = handler;
        }
        if (auto handler = Find(_verticalActionHandlers, TypeOfUpdateAction::OnMouseDown); !IsNull(handler)) {
            _CurrentVerticalAction = handler;
        }
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
        // A cancelled finger is off the screen too; a touch-down value must not outlive it.
        _CurrentHorizontalAction = Find(_horizontAlactionHandlers, TypeOfUpdateAction::OnUpdate);
        _CurrentVerticalAction = Find(_verticalActionHandlers, TypeOfUpdateAction::OnUpdate);
    }
}

void MovementDetector::OnJoystickTypeChanged() {
    if (engine::Joystick* joystick = CurrentJoystick()) {
        joystick->SetMode(joystickType);
    }
}

// Leaves an existing canvas alone, and does nothing when no canvas template is assigned.
void MovementDetector::EnsureCanvas() {
    engine::World& world = gameObject().world();
    if (world.FindObjectOfType<engine::Canvas>() == nullptr && canvasForJoyStick) {
        world.Instantiate(*canvasForJoyStick);
    }
}

// Takes one axis off the stick and removes the stick when no axis is left. With both axes on,
// dropping Horizontal leaves a vertical stick; dropping Vertical after that destroys it.
void MovementDetector::RemoveJoystickAxis(AxisOptions axis) {
    engine::Joystick* joystick = CurrentJoystick();
    if (joystick == nullptr) {
        return;
    }
    joystick->axisOptions = joystick->axisOptions & ~axis;
    if (joystick->axisOptions != AxisOptions::None) {
        return;
    }
    // Destruction waits for the end of the frame; switched off now, the stick stops taking touches.
    engine::SceneObject& object = joystick->gameObject();
    object.SetActive(false);
    object.world().Destroy(&object);
    // The object exists until the end of the frame, so the reference is dropped now to keep
    // CurrentJoystick from returning a stick on its way out.
    currentInstantiatedJoyStick = nullptr;
}

void MovementDetector::OnHorizontalActionsChanged() {
    if (!Extension::HasFlag(horizontalActions, HorizontalAction::JoyStick)) {
        RemoveJoystickAxis(AxisOptions::Horizontal);
        return;
    }
    if (!currentInstantiatedJoyStick) {
        EnsureCanvas();
    }
    if (engine::Joystick* joystick = CurrentJoystick()) {
        joystick->axisOptions = joystick->axisOptions | AxisOptions::Horizontal;
    }
}

void MovementDetector::OnVerticalActionsChanged() {
    if (!Extension::HasFlag(verticalActions, VerticalAction::JoyStick)) {
        RemoveJoystickAxis(AxisOptions::Vertical);
        return;
    }
    if (!currentInstantiatedJoyStick) {
        EnsureCanvas();
    }
    if (engine::Joystick* joystick = CurrentJoystick()) {
        joystick->axisOptions = joystick->axisOptions | AxisOptions::Vertical;
    }
}

// The handler maps and current handlers are not listed; Start derives them from these fields.
void MovementDetector::Describe(engine::TypeBuilder& t) {
    t.Field("horizontal", &MovementDetector::horizontal);
    t.Field("vertical", &MovementDetector::vertical);
    t.Field("allowInput", &MovementDetector::allowInput);
    t.Field("horizontalActions", &MovementDetector::horizontalActions);
    t.Field("verticalActions", &MovementDetector::verticalActions);
    t.Field("joystickType", &MovementDetector::joystickType);
    t.Field("JoyStickTemplate", &MovementDetector::JoyStickTemplate);
    t.Field("currentInstantiatedJoyStick", &MovementDetector::currentInstantiatedJoyStick);
    t.Field("canvasForJoyStick", &MovementDetector::canvasForJoyStick);
    t.Operation("Start", &MovementDetector::Start);
    t.Operation("OnJoystickTypeChanged", &MovementDetector::OnJoystickTypeChanged);
    t.Operation("OnHorizontalActionsChanged", &MovementDetector::OnHorizontalActionsChanged);
    t.Operation("OnVerticalActionsChanged", &MovementDetector::OnVerticalActionsChanged);
}

} // namespace game
