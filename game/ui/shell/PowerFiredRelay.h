#pragma once

#include <string>

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/shell/RateLimit.h"

namespace engine {
class FieldLoader;
class Object;
class TypeBuilder;
} // namespace engine

namespace game {

// Raises a channel when one power fires, so the shell can give each power its own sound and haptic
// as content. Powers that strike many times in a row (the fists) are held to one raise per
// `minInterval`.
class PowerFiredRelay : public engine::Component {
public:
    // The power's identity, as its cards name it ("Electric Bolt"); evolving keeps it.
    std::string powerName;
    engine::Ref<engine::EventChannel<>> onFired;
    float minInterval = 0.0f; // real time

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void OnPowerFired(const std::string& power);

    RateLimit _limit;
};

} // namespace game
