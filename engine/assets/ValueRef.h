#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// A field holding a literal, a shared constant or a shared variable, read (and written) through.
template <class T> class ValueRef {
public:
    ValueRef() = default;
    ValueRef(T literal) : _literal(std::move(literal)) {}

    T Value() const {
        if (const auto* v = variable.get()) {
            return v->Value();
        }
        if (const auto* c = constant.get()) {
            return c->Value();
        }
        return _literal;
    }

    // Writes the variable when there is one; a constant cannot be written and is left as it is.
    void SetValue(const T& value) {
        if (auto* v = variable.get()) {
            v->SetValue(value);
        } else if (!constant.wasAssigned()) {
            _literal = value;
        }
    }

    Ref<SharedVariable<T>> variable;
    Ref<SharedConstant<T>> constant;

private:
    friend struct FieldCodec<ValueRef<T>>;
    T _literal{};
};

// Content form: a literal value, {"variable": "Name"} or {"constant": "Name"}.
template <class T> struct FieldCodec<ValueRef<T>> {
    static std::string TypeName() { return "value or reference of " + FieldCodec<T>::TypeName(); }
    static void Load(ValueRef<T>& out, const nlohmann::json& v, FieldLoader& loader) {
        if (v.is_object() && v.contains("variable")) {
            FieldPath path(loader, "variable");
            FieldCodec<Ref<SharedVariable<T>>>::Load(out.variable, v["variable"], loader);
            return;
        }
        if (v.is_object() && v.contains("constant")) {
            FieldPath path(loader, "constant");
            FieldCodec<Ref<SharedConstant<T>>>::Load(out.constant, v["constant"], loader);
            return;
        }
        FieldCodec<T>::Load(out._literal, v, loader);
    }
    static void Copy(const ValueRef<T>& src, ValueRef<T>& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const ValueRef<T>& v) {
        if (v.variable) {
            return {{"variable", v.variable->name()}};
        }
        if (v.constant) {
            return {{"constant", v.constant->name()}};
        }
        return FieldCodec<T>::Save(v._literal);
    }
};

} // namespace engine
