#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Lets authored calls inside a level template reach the shell around it: a level cannot name the
// shell's objects, but it can raise a channel that the shell listens to.
class EventRaiser : public engine::Component {
public:
    engine::Ref<engine::EventChannel<>> channel;

    void Raise() {
        if (engine::EventChannel<>* c = channel.get()) {
            c->Raise();
        }
    }

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
