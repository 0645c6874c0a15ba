#pragma once

#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/registry/OperationBinding.h"

namespace engine {

class TypeBuilder;
class FieldLoader;

// Scene wiring: while enabled, every raise of `channel` calls each of `responses` in order.
class ChannelListener : public Component {
public:
    Ref<ChannelBase> channel;
    std::vector<OperationBinding> responses;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);
    // Content check: each response must accept the channel's payload.
    static void Validate(Object& self, FieldLoader& loader);

private:
    void Respond(const void* payload);
    Ref<ChannelBase> _registeredOn;
};

} // namespace engine
