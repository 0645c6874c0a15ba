/*
 * Connects an event channel to a list of operations. OnEnable subscribes with this object as the
 * key, each raise passes its payload through Respond to the bindings, and OnDisable unsubscribes
 * with the same key. Validate checks beforehand that the payload suits them.
 */
#include "engine/content/ChannelListener.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void ChannelListener::OnEnable() {
    if (ChannelBase* c = channel.get()) {
        c->AddUntyped(this, [this](const void* payload) { Respond(payload); });
        // Remembered separately so that OnDisable leaves the channel that was joined, even if the
        // channel field has been changed since.
        _registeredOn = c;
    }
}

void ChannelListener::OnDisable() {
    if (ChannelBase* c = _registeredOn.get()) {
        c->RemoveUntyped(this);
    }
    _registeredOn = nullptr;
}

void ChannelListener::Respond(const void* payload) {
    for (const OperationBinding& response : responses) {
        response.Invoke(payload);
    }
}

void ChannelListener::Describe(TypeBuilder& t) {
    t.Field("channel", &ChannelListener::channel);
    t.Field("responses", &ChannelListener::responses);
    t.Validate(&ChannelListener::Validate);
}

void ChannelListener::Validate(Object& self, FieldLoader& loader) {
    auto& listener = static_cast<ChannelListener&>(self);
    const ChannelBase* c = listener.channel.get();
    if (c == nullptr) {
        FieldPath path(loader, "channel");
        loader.Fail("a channel listener needs a channel");
        return;
    }
    for (std::size_t i = 0; i < listener.responses.size(); ++i) {
        const OperationBinding& response = listener.responses[i];
        // A binding without operation info has no argument type to compare, so it is passed over.
        if (response.info != nullptr && !response.AcceptsPayload(c->payloadType())) {
            // The two path steps nest, placing the fault at the response's index inside
            // "responses".
            FieldPath path(loader, "responses");
            FieldPath index(loader, std::to_string(i));
            loader.Fail("operation \"" + response.operation + "\" takes a " + response.info->argTypeName +
                        ", which channel \"" + c->name() + "\" does not carry; give it an \"argument\"");
        }
    }
}

} // namespace engine
