#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ContentPlace.h"
#include "engine/core/ContentError.h"

namespace engine {

class FieldLoader;
class Object;
class World;
struct FieldInfo;
struct TypeInfo;

// What the parts of one content load share: the world being filled, every fault found so far, and
// the work that waits until the whole structure exists (fields, settings).
class ContentContext {
public:
    // A field that names a template from inside another template: the edges of the template graph.
    struct TemplateUse {
        std::string from;
        std::string to;
        ContentPlace place;
    };

    explicit ContentContext(World& world) : _world(world) {}

    World& world() const { return _world; }
    const std::vector<ContentError>& errors() const { return _errors; }
    std::vector<ContentError>& errors() { return _errors; }
    bool failed() const { return !_errors.empty(); }

    void Fail(const std::string& file, const std::string& pointer, const std::string& reason) {
        _errors.push_back({file, pointer, reason});
    }
    void Fail(const ContentPlace& place, const std::string& reason) {
        Fail(place.file, place.pointer, reason);
    }

    // Fields are read once every asset, template and object exists, so that any of them can be named.
    void DeferFields(Object& target, const TypeInfo& info, const nlohmann::json& description,
                     ContentPlace place, std::vector<std::string> ownKeys);
    void LoadDeferredFields();

    // Settings take effect only once the whole content is accepted, so refused content changes nothing.
    void DeferSetting(std::function<void(World&)> apply) { _settings.push_back(std::move(apply)); }
    void ApplySettings();

    void NoteTemplateUse(TemplateUse use) { _templateUses.push_back(std::move(use)); }
    const std::vector<TemplateUse>& templateUses() const { return _templateUses; }

private:
    struct DeferredFields {
        Object* target;
        const TypeInfo* info;
        const nlohmann::json* description;
        ContentPlace place;
        std::vector<std::string> ownKeys; // keys the loader read itself ("type", "enabled")
    };

    void LoadFields(const DeferredFields& deferred);
    void CheckLimits(const FieldInfo& field, const Object& target, FieldLoader& loader);

    World& _world;
    std::vector<ContentError> _errors;
    std::vector<DeferredFields> _deferred;
    std::vector<std::function<void(World&)>> _settings;
    std::vector<TemplateUse> _templateUses;
};

} // namespace engine
