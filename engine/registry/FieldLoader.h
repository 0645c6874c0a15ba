#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class Object;
class SceneObject;

// What a field needs from the content loader: resolving names and reporting where it failed.
class FieldLoader {
public:
    virtual ~FieldLoader() = default;

    // An object reference: a path inside the tree being loaded ("Level/Spawner"), or
    // {"template": "Name"} / {"template": "Name", "object": "Child/Path"}. Reports and returns
    // null when nothing matches.
    virtual SceneObject* ResolveObject(const nlohmann::json& value) = 0;
    // A component of a referenced object that `accepts` takes (one of the field's type). The path
    // (or the template's "object") may end in ":Type#index" (the index among that type's
    // components, from 0), ":Type" or ":name" (the component's authored name) to say which one;
    // without it the object must hold exactly one. Reports and returns null otherwise.
    virtual Component* ResolveComponent(const nlohmann::json& value,
                                        const std::function<bool(const Component&)>& accepts) = 0;
    // A data asset by name; reports and returns null when none has that name.
    virtual Object* ResolveAsset(const std::string& name) = 0;
    // Records an error at the current path.
    virtual void Fail(const std::string& reason) = 0;

    virtual void PushPath(const std::string& segment) = 0;
    virtual void PopPath() = 0;
};

// Scoped path segment for error messages.
class FieldPath {
public:
    FieldPath(FieldLoader& loader, const std::string& segment) : _loader(loader) {
        _loader.PushPath(segment);
    }
    ~FieldPath() { _loader.PopPath(); }
    FieldPath(const FieldPath&) = delete;
    FieldPath& operator=(const FieldPath&) = delete;

private:
    FieldLoader& _loader;
};

} // namespace engine

namespace engine {

// For validators: reports `field` as missing when a reference it needs was left out.
inline void RequireAssigned(FieldLoader& loader, bool assigned, const std::string& field) {
    if (!assigned) {
        FieldPath path(loader, field);
        loader.Fail("must be assigned");
    }
}

} // namespace engine
