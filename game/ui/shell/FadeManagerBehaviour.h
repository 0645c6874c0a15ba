#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Drives the "_Progress" of the overlay's material along an authored curve, frame by frame: 0 is a
// clear screen, 1 a covered one (the overlay's shader draws the wipe). Raises its completion channel
// when a cover is done.
class FadeManagerBehaviour : public engine::Component {
public:
    static constexpr const char* kProgress = "_Progress";

    engine::Ref<engine::Material> fadeMaterial;
    engine::Curve transition;
    engine::Ref<engine::SharedConstant<float>> timeScale;
    engine::Ref<engine::EventChannel<>> fadeCompleted;
    engine::Ref<engine::SharedVariable<bool>> startFaded;
    engine::Ref<engine::Image> image;
    bool fadeIn = false;
    float time = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartFade(bool fadeIn);
    void StartFadeIn(engine::Ref<engine::EventChannel<>> onComplete);
    void StartFadeOut(engine::Ref<engine::EventChannel<>> onComplete);
    bool running() const { return _running; }

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    engine::Routine FadeCompletedNextFrame();
    void SetProgress(float progress);
    void EndFade();

    // The per-frame work, on from creation (a scene that starts covered uncovers in its first frames).
    bool _running = true;
};

} // namespace game
