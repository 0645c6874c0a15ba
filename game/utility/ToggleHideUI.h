#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Shows or hides a set of interface objects from one switch. Its own object stays active (it holds
// the switch) and goes see-through instead.
class ToggleHideUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> images;
    // True shows.
    bool state = true;

    void Toggle();
    void SetState(bool isHidden);

    static void Describe(engine::TypeBuilder& t);

private:
    void Apply();
    static void SetActiveBelow(engine::SceneObject& object, bool active);
};

} // namespace game
