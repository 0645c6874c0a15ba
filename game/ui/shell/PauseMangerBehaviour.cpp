/*
 * Keeps the pause menu's open state in the shared `isOpen` flag, announces each change on a
 * channel, and carries the sound and vibration switches between their shared variables and the
 * store. Awake loads the switches and Save writes them back; flipping a switch stores nothing
 * until Save is called. OpenIfClosed goes through ClickedPauseButton, so both routes share the
 * game-over check, the sprite change, the trace and the channel.
 */
#include "game/ui/shell/PauseMangerBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// Without a GameManager the level counts as not over, so the menu can still open.
bool LevelIsOver() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->CurrentState() == GameState::GameOver;
}

engine::KeyValueStore& StoreOf(const engine::Component& component) {
    return component.gameObject().world().GetService<engine::KeyValueStore>();
}
} // namespace

void PauseMangerBehaviour::Awake() {
    engine::KeyValueStore& store = StoreOf(*this);
    // A missing key reads as 1, so both switches start on. Any stored number other than 1 reads as
    // off.
    AudioStatus->SetValue(store.GetInt(kAudioKey, 1) == 1);
    VibrationStatus->SetValue(store.GetInt(kVibrationKey, 1) == 1);
}

// The game-over check guards opening only: a menu already open when the level ends can still be
// closed.
void PauseMangerBehaviour::ClickedPauseButton() {
    // A finished level's panel is the player's next step: no menu opens over it.
    if (!isOpen->Value() && LevelIsOver()) {
        return;
    }
    // Flips first, because the sprite, the trace and the choice of channel below all read the new
    // value: true now means just opened.
    isOpen->SetValue(!isOpen->Value());
    if (engine::Image* image = imageButtonPause.get()) {
        image->sprite = GetPauseButtonSprite();
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("pause", {{"open", isOpen->Value()}});
    }
    const engine::Ref<engine::EventChannel<>>& channel = isOpen->Value() ? onOpenPanel : onClosePanel;
    if (engine::EventChannel<>* c = channel.get()) {
        c->Raise();
    }
}

// Returns a reference to one of this component's own strings, so it must not outlive the
// component.
const std::string& PauseMangerBehaviour::GetPauseButtonSprite() const {
    return isOpen->Value() ? spritePauseDown : spritePauseUp;
}

// Does nothing unless the constant is assigned and true and the image is assigned. It switches off
// the image's whole object, and nothing in this class switches it on again.
void PauseMangerBehaviour::HideOnEndScreen() {
    if (isToHideOnEndScreen && isToHideOnEndScreen->Value() && imageButtonPause) {
        imageButtonPause->gameObject().SetActive(false);
    }
}

void PauseMangerBehaviour::Save() {
    engine::KeyValueStore& store = StoreOf(*this);
    store.SetInt(kAudioKey, AudioStatus->Value() ? 1 : 0);
    store.SetInt(kVibrationKey, VibrationStatus->Value() ? 1 : 0);
}

// The test matters because ClickedPauseButton toggles: calling it on an open menu would close it.
void PauseMangerBehaviour::OpenIfClosed() {
    if (!isOpen->Value()) {
        ClickedPauseButton();
    }
}

void PauseMangerBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("onOpenPanel", &PauseMangerBehaviour::onOpenPanel);
    t.Field("onClosePanel", &PauseMangerBehaviour::onClosePanel);
    t.Field("isOpen", &PauseMangerBehaviour::isOpen);
    t.Field("AudioStatus", &PauseMangerBehaviour::AudioStatus);
    t.Field("VibrationStatus", &PauseMangerBehaviour::VibrationStatus);
    t.Field("isToHideOnEndScreen", &PauseMangerBehaviour::isToHideOnEndScreen);
    t.Field("spritePauseUp", &PauseMangerBehaviour::spritePauseUp);
    t.Field("spritePauseDown", &PauseMangerBehaviour::spritePauseDown);
    t.Field("imageButtonPause", &PauseMangerBehaviour::imageButtonPause);
    t.Operation("ClickedPauseButton", &PauseMangerBehaviour::ClickedPauseButton);
    t.Operation("HideOnEndScreen", &PauseMangerBehaviour::HideOnEndScreen);
    t.Operation("Save", &PauseMangerBehaviour::Save);
    t.Operation("OpenIfClosed", &PauseMangerBehaviour::OpenIfClosed);
    t.Validate(&PauseMangerBehaviour::Validate);
}

// The menu and the switches have no checks of their own: their variables are required scene parts.
void PauseMangerBehaviour::Validate(engine::Object& self, engine::FieldLoader& loader) {
    // These three are dereferenced without a null test in the methods above. The channels, the
    // image and `isToHideOnEndScreen` are tested before use, so they may stay empty.
    auto& pause = static_cast<PauseMangerBehaviour&>(self);
    engine::RequireAssigned(loader, pause.isOpen.get() != nullptr, "isOpen");
    engine::RequireAssigned(loader, pause.AudioStatus.get() != nullptr, "AudioStatus");
    engine::RequireAssigned(loader, pause.VibrationStatus.get() != nullptr, "VibrationStatus");
}

} // namespace game
