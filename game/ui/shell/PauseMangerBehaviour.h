#pragma once

#include <string>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// The pause button and its menu state, and the sound and vibration switches kept in the store.
class PauseMangerBehaviour : public engine::Component {
public:
    static constexpr const char* kAudioKey = "audioON";
    static constexpr const char* kVibrationKey = "vibrationON";

    engine::Ref<engine::EventChannel<>> onOpenPanel;
    engine::Ref<engine::EventChannel<>> onClosePanel;
    engine::Ref<engine::SharedVariable<bool>> isOpen;
    engine::Ref<engine::SharedVariable<bool>> AudioStatus;
    engine::Ref<engine::SharedVariable<bool>> VibrationStatus;
    engine::Ref<engine::SharedConstant<bool>> isToHideOnEndScreen;
    std::string spritePauseUp;
    std::string spritePauseDown;
    engine::Ref<engine::Image> imageButtonPause;

    void Awake() override;
    void ClickedPauseButton();
    const std::string& GetPauseButtonSprite() const;
    void HideOnEndScreen();
    void Save();
    // Opens the menu unless it is open already: the game going to the background. Neither this nor
    // the button opens it once the level is over.
    void OpenIfClosed();

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
