/*
 * Subscribes to the signal shared by the powers from Awake to OnDestroy and passes on the firings
 * whose name equals powerName exactly, as a channel without arguments.
 */
#include "game/ui/shell/PowerFiredRelay.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "game/powers/Power.h"

namespace game {

void PowerFiredRelay::Awake() {
    Power::OnPowerFired.Add(this, &PowerFiredRelay::OnPowerFired);
}

void PowerFiredRelay::OnDestroy() {
    Power::OnPowerFired.Remove(this, &PowerFiredRelay::OnPowerFired);
}

void PowerFiredRelay::OnPowerFired(const std::string& power) {
    engine::EventChannel<>* channel = onFired.get();
    // Allow comes last because it records the pass: another power's firing must not use up the
    // interval. With minInterval 0.5, firings at 10.0, 10.3 and 10.5 s raise at 10.0 and 10.5.
    if (power == powerName && channel != nullptr && _limit.Allow(minInterval)) {
        channel->Raise();
    }
}

void PowerFiredRelay::Describe(engine::TypeBuilder& t) {
    t.Field("powerName", &PowerFiredRelay::powerName);
    t.Field("onFired", &PowerFiredRelay::onFired);
    t.Field("minInterval", &PowerFiredRelay::minInterval).AtLeast(0).Unit("s");
    t.Validate(&PowerFiredRelay::Validate);
}

void PowerFiredRelay::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& relay = static_cast<const PowerFiredRelay&>(self);
    engine::RequireAssigned(loader, !relay.powerName.empty(), "powerName");
    engine::RequireAssigned(loader, relay.onFired.wasAssigned(), "onFired");
}

} // namespace game
