#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// The pause menu's restart button: asks for the level again.
class UIPauseMenuReload : public engine::Component {
public:
    engine::Ref<engine::EventChannel<>> reload;

    void Reload() {
        if (engine::EventChannel<>* c = reload.get()) {
            c->Raise();
        }
    }

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
