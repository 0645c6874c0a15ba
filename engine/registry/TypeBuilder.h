/*
 * Turns typed member and method pointers into the untyped entries of a TypeInfo, so that loading,
 * cloning, saving and invoking can work on any Object. The typed knowledge lives in the lambdas,
 * which use FieldCodec for the conversions. Entries land directly in the TypeInfo given at
 * construction, which must outlive the builder and any FieldDeclaration it returns.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/registry/FieldCodec.h"
#include "engine/registry/FieldDeclaration.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

// Declares a type's authored fields and bindable operations, once per class:
//
//   static void Describe(TypeBuilder& t) {
//       Base::Describe(t);
//       t.Field("maxHealth", &Hittable::maxHealth).AtLeast(1);
//       t.Operation("Heal", &Hittable::Heal);
//   }
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class C, class M> FieldDeclaration<M> Field(const std::string& name, M C::*member) {
        FieldInfo field;
        field.name = name;
        field.typeName = FieldCodec<M>::TypeName();
        // The cast is unchecked here and in the lambdas below, so they may only be given an object
        // that is a C.
        field.load = [member](Object& o, const nlohmann::json& v, FieldLoader& loader) {
            FieldCodec<M>::Load(static_cast<C&>(o).*member, v, loader);
        };
        field.copy = [member](const Object& src, Object& dst, const CloneMap& map) {
            FieldCodec<M>::Copy(static_cast<const C&>(src).*member, static_cast<C&>(dst).*member, map);
        };
        field.save = [member](const Object& o) {
            return FieldCodec<M>::Save(static_cast<const C&>(o).*member);
        };
        if constexpr (FieldNumbers<M>::numeric) {
            field.numbers = [member](const Object& o, std::vector<double>& out) {
                FieldNumbers<M>::Append(static_cast<const C&>(o).*member, out);
            };
            field.scalar = std::is_arithmetic_v<M>;
            // Bounds are then rounded to float before comparing. Otherwise a float field holding
            // 0.1 would fail AtMost(0.1), since the nearest float is slightly above the double
            // 0.1.
            field.limits.singlePrecision = FieldNumbers<M>::single;
        }
        // The entry is stored first because the declaration edits it in place, by index; a
        // reference would dangle once the vector grows.
        return FieldDeclaration<M>(_info, Replace(std::move(field)));
    }

    template <class C> TypeBuilder& Operation(const std::string& name, void (C::*method)()) {
        OperationInfo op;
        op.name = name;
        // argType keeps its default of void, which tells OperationBinding::Invoke to pass null.
        op.invoke = [method](Object& o, const void*) { (static_cast<C&>(o).*method)(); };
        op.parseArgument = [](const nlohmann::json&, FieldLoader&) { return std::shared_ptr<void>(); };
        _info.operations.push_back(std::move(op));
        return *this;
    }

    template <class C, class A> TypeBuilder& Operation(const std::string& name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OperationInfo op;
        op.name = name;
        op.argType = typeid(Arg);
        op.argTypeName = FieldCodec<Arg>::TypeName();
        // Arg has no const or reference, so a method taking const std::string& expects a pointer
        // to a std::string here. A null or differently typed pointer is undefined behaviour.
        op.invoke = [method](Object& o, const void* argument) {
            (static_cast<C&>(o).*method)(*static_cast<const Arg*>(argument));
        };
        op.parseArgument = [](const nlohmann::json& v, FieldLoader& loader) -> std::shared_ptr<void> {
            auto value = std::make_shared<Arg>();
            FieldCodec<Arg>::Load(*value, v, loader);
            // The shared_ptr<void> still destroys the value as an Arg.
            return value;
        };
        _info.operations.push_back(std::move(op));
        return *this;
    }

    TypeBuilder& Validate(void (*check)(Object&, FieldLoader&)) {
        // Checks accumulate, so those added by a base's Describe stay in force.
        _info.validators.emplace_back(check);
        return *this;
    }

private:
    // A subclass may declare a field again (to change nothing but its place); keep one entry.
    // Returns the field's index.
    std::size_t Replace(FieldInfo field) {
        for (std::size_t i = 0; i < _info.fields.size(); ++i) {
            if (_info.fields[i].name == field.name) {
                // The whole entry is replaced, so limits set by the base's declaration are lost
                // unless stated again. The position stays the base's.
                _info.fields[i] = std::move(field);
                return i;
            }
        }
        _info.fields.push_back(std::move(field));
        return _info.fields.size() - 1;
    }

    TypeInfo& _info;
};

} // namespace engine
