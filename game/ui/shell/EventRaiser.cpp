/*
 * Registers the channel and the Raise operation so that content can bind them.
 */
#include "game/ui/shell/EventRaiser.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void EventRaiser::Describe(engine::TypeBuilder& t) {
    t.Field("channel", &EventRaiser::channel);
    t.Operation("Raise", &EventRaiser::Raise);
}

} // namespace game
