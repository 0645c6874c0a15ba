#pragma once

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldHook.h"
#include "engine/render/CameraBrain.h"

namespace engine {
class FieldLoader;
class TypeBuilder;
} // namespace engine

namespace game {

// Announces to the whole program when the camera brain on this object starts and finishes a blend,
// so that input or the interface can wait for the view to settle.
class CheckForCameraBlending : public engine::Component {
public:
    inline static engine::WorldHook<> OnCameraBlendStarted;
    inline static engine::WorldHook<> OnCameraBlendFinished;

    void Awake() override;
    void Start() override { _wasBlending = false; }
    void Update() override;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    engine::Ref<engine::CameraBrain> _brain;
    bool _wasBlending = false;
};

} // namespace game
