/*
 * Drives event channels with and without a payload and records what reaches the listeners.
 * Listeners are identified by a key address, plus a method when one was given, and the same key is
 * needed to take them off again. The untyped interface delivers the payload as a const void
 * pointer, which the listener casts back itself.
 */
#include "engine/assets/EventChannel.h"

#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::EventChannel;

struct Receiver {
    std::vector<std::string>* calls;
    std::string name;
    void OnSignal() { calls->push_back(name); }
    void OnNumber(int n) { calls->push_back(name + std::to_string(n)); }
};

TEST(EventChannel, RaisesRegisteredListenersInOrderUntilUnregistered) {
    std::vector<std::string> calls;
    Receiver a{&calls, "a"};
    Receiver b{&calls, "b"};
    EventChannel<> signal;
    signal.Register(&a, &Receiver::OnSignal);
    signal.Register(&b, &Receiver::OnSignal);
    // The same key now has two registrations, one with a method and one without, and each is
    // removed on its own.
    signal.Register(&b, [&] { calls.push_back("b-key"); });

    signal.Raise();
    signal.Unregister(&a, &Receiver::OnSignal);
    signal.Unregister(&b); // only the keyed one
    signal.Raise();

    // The first raise gives a, b, b-key; the second reaches just b's method, the one listener
    // left.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b-key", "b"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(EventChannel, CarriesItsPayloadToTypedAndUntypedListeners) {
    std::vector<std::string> calls;
    Receiver a{&calls, "a"};
    EventChannel<int> numbers;
    engine::ChannelBase& untyped = numbers;
    int seenUntyped = 0;
    numbers.Register(&a, &Receiver::OnNumber);
    // The cast is valid only for the channel's exact payload type, here int.
    untyped.AddUntyped(&seenUntyped,
                       [&](const void* payload) { seenUntyped = *static_cast<const int*>(payload); });

    numbers.Raise(41);
    untyped.RemoveUntyped(&seenUntyped);
    numbers.Raise(42);

    EXPECT_EQ(calls, (std::vector<std::string>{"a41", "a42"}));
    EXPECT_EQ(seenUntyped, 41);
    EXPECT_EQ(untyped.payloadType(), std::type_index(typeid(int)));
    const EventChannel<> signal;
    EXPECT_EQ(static_cast<const engine::ChannelBase&>(signal).payloadType(), std::type_index(typeid(void)));
}

TEST(EventChannel, AParameterlessUntypedListenerGetsNoPayload) {
    EventChannel<> signal;
    int calls = 0;
    // Starts non-null, so the null check below passes only if the listener really was handed null.
    const void* seen = &calls;
    signal.AddUntyped(&calls, [&](const void* payload) {
        seen = payload;
        ++calls;
    });
    signal.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, nullptr);
}

} // namespace
