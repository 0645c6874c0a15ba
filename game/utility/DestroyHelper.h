#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Removes an object from scene wiring: the target, or this object when none is set.
class DestroyHelper : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    void Destroy() { DestroyDelayed(0.0f); }
    // [Units: s, scaled time]
    void DestroyDelayed(float delay);

    static void Describe(engine::TypeBuilder& t);

private:
    engine::SceneObject& Target();
};

} // namespace game
