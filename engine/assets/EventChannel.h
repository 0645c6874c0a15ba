/*
 * Passes raised values to listeners held in a Hook. Code that knows the value type registers a
 * method or a function; code that holds only a ChannelBase checks payloadType and adds an untyped
 * handler. Both kinds go into the same hook, so they share one order and one count.
 */
#pragma once

#include <functional>
#include <typeindex>

#include "engine/core/Asset.h"
#include "engine/core/Hook.h"

namespace engine {

class TypeBuilder;

// What scene wiring needs of any channel: its payload type and a type-erased listener.
class ChannelBase : public Asset {
public:
    virtual std::type_index payloadType() const = 0;
    // The handler receives a pointer to a value of payloadType, or null from a parameterless
    // channel, and must cast it to exactly that type.
    virtual void AddUntyped(const void* key, std::function<void(const void*)> handler) = 0;
    virtual void RemoveUntyped(const void* key) = 0;
};

// A channel data asset carrying one value: register, unregister, raise in registration order.
template <class T = void> class EventChannel : public ChannelBase {
public:
    template <class C> void Register(C* target, void (C::*method)(T)) { _hook.Add(target, method); }
    // Takes the same target and method as Register did.
    template <class C> void Unregister(C* target, void (C::*method)(T)) { _hook.Remove(target, method); }
    void Register(const void* key, std::function<void(T)> handler) { _hook.Add(key, std::move(handler)); }
    // A std::function cannot be compared with another, so the listener is found by the key it was
    // added with.
    void Unregister(const void* key) { _hook.Remove(key); }

    void Raise(T value) { _hook.Raise(value); }
    std::size_t ListenerCount() const { return _hook.Count(); }

    std::type_index payloadType() const override { return typeid(T); }
    void AddUntyped(const void* key, std::function<void(const void*)> handler) override {
        // The pointer refers to the lambda's own parameter and is valid only during the call; a
        // handler that needs the value later must copy it.
        _hook.Add(key, [handler = std::move(handler)](T value) { handler(&value); });
    }
    void RemoveUntyped(const void* key) override { _hook.Remove(key); }

    static void Describe(TypeBuilder&) {}

private:
    Hook<T> _hook;
};

// The parameterless channel.
template <> class EventChannel<void> : public ChannelBase {
public:
    template <class C> void Register(C* target, void (C::*method)()) { _hook.Add(target, method); }
    template <class C> void Unregister(C* target, void (C::*method)()) { _hook.Remove(target, method); }
    void Register(const void* key, std::function<void()> handler) { _hook.Add(key, std::move(handler)); }
    void Unregister(const void* key) { _hook.Remove(key); }

    void Raise() { _hook.Raise(); }
    std::size_t ListenerCount() const { return _hook.Count(); }

    std::type_index payloadType() const override { return typeid(void); }
    void AddUntyped(const void* key, std::function<void(const void*)> handler) override {
        // There is no value to point at, so the handler must not read through its argument.
        _hook.Add(key, [handler = std::move(handler)] { handler(nullptr); });
    }
    void RemoveUntyped(const void* key) override { _hook.Remove(key); }

    static void Describe(TypeBuilder&) {}

private:
    Hook<> _hook;
};

} // namespace engine
