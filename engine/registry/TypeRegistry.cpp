/*
 * Keeps each type's description in two indexes: _byName owns the record and _byType points at the
 * same one, so a change to either must keep them in step. Copying, inspecting and creating objects
 * start from the record that Of gives for the object and then use the functions stored in it.
 * MissingBaseFields works on a list passed in and checks that derived types declare their bases'
 * fields.
 */
#include "engine/registry/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    const auto it =
        std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    // Points into the fields vector, so adding a field afterwards can leave the result dangling.
    return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operationName) const {
    const auto it = std::find_if(operations.begin(), operations.end(),
                                 [&](const OperationInfo& o) { return o.name == operationName; });
    return it == operations.end() ? nullptr : &*it;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Moving the unique_ptr into the map leaves the record where it is, so this reference still
    // holds when returned.
    TypeInfo& ref = *info;
    if (const auto taken = _byName.find(ref.name); taken != _byName.end()) {
        // Content names must be unique; the earlier type loses its name and its lookup with it.
        Log::Error("type name \"" + ref.name +
                   "\" is registered twice; the later registration replaces the earlier");
        // Must come before the name is reassigned below, which destroys the earlier record and
        // would leave its _byType entry dangling.
        _byType.erase(taken->second->type);
    }
    _byType[ref.type] = &ref;
    _byName[ref.name] = std::move(info);
    return ref;
}

void TypeRegistry::Unregister(std::type_index type) {
    const auto it = _byType.find(type);
    // An unknown type returns before the seal is consulted, so removing it does nothing even while
    // worlds run.
    if (it == _byType.end()) {
        return;
    }
    RegistrySeal::RefuseIfSealed("removal of type \"" + it->second->name + "\"");
    const auto named = _byName.find(it->second->name);
    // The record is moved aside instead of destroyed, so pointers to it handed out earlier still
    // point at a live object.
    _unregistered.push_back(std::move(named->second));
    _byName.erase(named);
    _byType.erase(it);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    const auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::NewComponentLike(const Component& original,
                                                          std::uint8_t& callbacks) const {
    const TypeInfo* info = Of(original);
    // For an unregistered type, `callbacks` keeps the caller's value, so it means something only
    // when the result is not null.
    if (info == nullptr) {
        return nullptr;
    }
    callbacks = info->callbacks;
    return Create<Component>(*info);
}

void TypeRegistry::CopyFields(const Object& original, Object& copy, const CloneMap& map) const {
    const TypeInfo* info = Of(original);
    if (info == nullptr) {
        return;
    }
    for (const FieldInfo& field : info->fields) {
        field.copy(original, copy, map);
    }
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : _byName) {
        all.push_back(info.get());
    }
    return all;
}

std::vector<std::string> TypeRegistry::MissingBaseFields(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> problems;
    for (const TypeInfo* type : types) {
        // isInstance needs a real object, so one sample is built per type and used to ask every
        // other type whether it is a base.
        const std::unique_ptr<Object> sample = type->create ? type->create() : nullptr;
        if (sample == nullptr) {
            continue; // abstract: its concrete subclasses are checked against all of their bases
        }
        for (const TypeInfo* base : types) {
            if (base == type || !base->isInstance || !base->isInstance(*sample)) {
                continue;
            }
            std::string missing;
            for (const FieldInfo& field : base->fields) {
                // Fields are matched by name alone: if the base declares "a" and "b" and the type
                // only "a", the problem lists "b".
                if (type->FindField(field.name) == nullptr) {
                    missing += (missing.empty() ? "" : ", ") + field.name;
                }
            }
            if (!missing.empty()) {
                problems.push_back(type->name + " lacks the fields of its base " + base->name + " (" +
                                   missing + "): its Describe does not call " + base->name + "'s");
            }
        }
    }
    return problems;
}

nlohmann::json TypeRegistry::Inspect(const Object& object) const {
    nlohmann::json out = nlohmann::json::object();
    const TypeInfo* info = Of(object);
    if (info == nullptr) {
        // An object of an unregistered type gives an empty JSON object, not null.
        return out;
    }
    out["type"] = info->name;
    for (const FieldInfo& field : info->fields) {
        out[field.name] = field.save(object);
    }
    return out;
}

} // namespace engine
