#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

class Asset;

// Every component and data-asset type that content can name, under its exact name.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under `name` with the fields and operations of T::Describe(TypeBuilder&).
    // Registering the same type again is a no-op. An abstract T's create() makes nothing.
    template <class T> TypeInfo& Register(const std::string& name) {
        if (TypeInfo* existing = Find(std::type_index(typeid(T)))) {
            return *existing;
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        if constexpr (std::is_abstract_v<T>) {
            // Registered for its fields, which subclasses declare through it; nothing makes one.
            info->create = [] { return std::unique_ptr<Object>(); };
        } else {
            info->create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            info->kind = TypeKind::Component;
            info->callbacks = CallbacksOf<T>();
        } else {
            info->kind = TypeKind::Asset;
        }
        TypeBuilder builder(*info);
        T::Describe(builder);
        return Add(std::move(info));
    }

    const TypeInfo* Find(const std::string& name) const;
    TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Object& object) const { return Find(std::type_index(typeid(object))); }

    // The authored fields of an object as JSON, for the inspector and for debugging.
    nlohmann::json Inspect(const Object& object) const;

private:
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

} // namespace engine
