#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

// New and previous value, as a variable's history channel carries them.
template <class T> struct ValuePair {
    T Item1{};
    T Item2{};
};

// An observable variable data asset: setting a different value stores it and raises the change
// channel with the new value (and the history channel with new and previous).
template <class T> class SharedVariable : public Asset {
public:
    const T& Value() const { return _value; }
    void SetValue(const T& value) {
        if (value == _value) {
            return;
        }
        const T previous = _value;
        _value = value;
        Trace::Detail("variable", [this] {
            return nlohmann::json{{"name", name()}, {"value", FieldCodec<T>::Save(_value)}};
        });
        if (EventChannel<T>* channel = changeChannel.get()) {
            channel->Raise(_value);
        }
        if (EventChannel<ValuePair<T>>* history = historyChannel.get()) {
            history->Raise(ValuePair<T>{_value, previous});
        }
    }

    Ref<EventChannel<T>> changeChannel;
    Ref<EventChannel<ValuePair<T>>> historyChannel;

    static void Describe(TypeBuilder& t) {
        t.Field("value", &SharedVariable::_value);
        t.Field("changeChannel", &SharedVariable::changeChannel);
        t.Field("historyChannel", &SharedVariable::historyChannel);
    }

private:
    T _value{};
};

// A read-only value data asset.
template <class T> class SharedConstant : public Asset {
public:
    const T& Value() const { return _value; }

    static void Describe(TypeBuilder& t) { t.Field("value", &SharedConstant::_value); }

private:
    T _value{};
};

} // namespace engine
