#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldLoader;
class TypeBuilder;
} // namespace engine

namespace game {

class Hittable;

// A health bar in the world over a character: after the frame's updates the fill object is
// shortened from the right to the health left. While the health is full the bar's parts are
// hidden, so an untouched crowd stays uncluttered. Facing the camera is LookAtCamera's job.
class WorldHealthBar : public engine::Component {
public:
    engine::Ref<Hittable> hittable;
    // A child of the bar, centred on it, `fullWidth` across at full health.
    engine::Ref<engine::SceneObject> fill;
    float fullWidth = 1.0f;
    bool hideWhenFull = true;

    void LateUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void ShowParts(bool shown);

    bool _shown = true;
    float _fraction = -1.0f; // the fill last drawn; none yet
};

} // namespace game
