#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/TypeCatalog.h"
#include "engine/registry/RegistrySeal.h"
#include "engine/registry/ScopedRegistration.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

class Asset;

// Every component and data-asset type that content can name, under its exact name. It is the
// catalog through which the world copies trees.
class TypeRegistry final : public TypeCatalog {
public:
    static TypeRegistry& Instance();

    // Registers T under `name` with the fields and operations of T::Describe(TypeBuilder&).
    // Registering the same type again is a no-op. An abstract T's create() makes nothing.
    template <class T> TypeInfo& Register(const std::string& name) {
        if (TypeInfo* existing = Find(std::type_index(typeid(T)))) {
            return *existing;
        }
        RegistrySeal::RefuseIfSealed("type \"" + name + "\"");
        return Add(Describe<T>(name));
    }

    // Registers T as Register does, until the returned registration goes; a type that was
    // registered before stays registered.
    template <class T> ScopedRegistration RegisterScoped(const std::string& name) {
        const bool known = Find(std::type_index(typeid(T))) != nullptr;
        Register<T>(name);
        if (known) {
            return ScopedRegistration();
        }
        return ScopedRegistration([this] { Unregister(std::type_index(typeid(T))); });
    }

    // Takes a type out of the lookups. Its entry is kept, so what still holds it stays valid.
    void Unregister(std::type_index type);

    // T's entry, built from T::Describe but not registered.
    template <class T> static std::unique_ptr<TypeInfo> Describe(const std::string& name) {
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
        info->isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        TypeBuilder builder(*info);
        T::Describe(builder);
        return info;
    }

    // Every registered type, by name.
    std::vector<const TypeInfo*> All() const;

    // One line per concrete type that lacks a field of one of its registered base types: its
    // Describe does not call the base's, and the base's fields would silently vanish from content,
    // copies and the inspector.
    static std::vector<std::string> MissingBaseFields(const std::vector<const TypeInfo*>& types);

    const TypeInfo* Find(const std::string& name) const;
    TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Object& object) const { return Find(std::type_index(typeid(object))); }

    // A new object of the type `info` describes, as a T; null when that type is abstract or no T.
    template <class T> static std::unique_ptr<T> Create(const TypeInfo& info) {
        std::unique_ptr<Object> made = info.create ? info.create() : nullptr;
        auto* typed = dynamic_cast<T*>(made.get());
        if (typed == nullptr) {
            return nullptr;
        }
        made.release();
        return std::unique_ptr<T>(typed);
    }

    // A new object of the original's concrete type with every authored field copied; the original
    // maps to the copy, so references to itself point to the copy. Null when that type is not
    // registered.
    template <class T> std::unique_ptr<T> Clone(const T& original, CloneMap& map) const {
        const TypeInfo* info = Of(original);
        std::unique_ptr<T> copy = info != nullptr ? Create<T>(*info) : nullptr;
        if (copy != nullptr) {
            map.Add(original, *copy);
            CopyFields(original, *copy, map);
        }
        return copy;
    }

    std::unique_ptr<Component> NewComponentLike(const Component& original,
                                                std::uint8_t& callbacks) const override;
    void CopyFields(const Object& original, Object& copy, const CloneMap& map) const override;

    // The authored fields of an object as JSON, for the inspector and for debugging.
    nlohmann::json Inspect(const Object& object) const;

private:
    TypeRegistry() { Install(*this); }
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::vector<std::unique_ptr<TypeInfo>> _unregistered;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

} // namespace engine
