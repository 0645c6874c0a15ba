/*
 * Turns the names written in one object's JSON fields into pointers: scene objects by path,
 * templates by name, components through a selector after the path, assets by name. A resolver is
 * tied to one ContentPlace, whose treeRoot and isTemplate decide where a plain path is looked up.
 * The caller moves a stack of JSON pointers with PushPath and PopPath as it enters and leaves
 * nested values, and a failure is reported at the top of that stack. A lookup that finds nothing
 * reports the reason and returns null.
 */
#include "engine/content/ContentResolver.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentContext.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"
#include "engine/registry/ComponentSelector.h"

namespace engine {

// _path must start from _place.pointer, because the parameter has been moved from by then. This
// relies on _place being declared before _path.
ContentResolver::ContentResolver(ContentContext& content, ContentPlace place)
    : _content(content), _place(std::move(place)), _path{_place.pointer} {}

SceneObject* ContentResolver::ResolveObject(const nlohmann::json& value) {
    if (value.is_string()) {
        return ResolvePath(value.get<std::string>());
    }
    if (value.is_object() && value.contains("template") && value["template"].is_string()) {
        const std::string name = value["template"].get<std::string>();
        SceneObject* root = _content.world().FindTemplate(name);
        if (root == nullptr) {
            Fail("no template named \"" + name + "\"");
            return nullptr;
        }
        // Adds an edge to the graph that TemplateLoader::CheckCycles searches. Uses by scene
        // objects are left out, since no template can lead back to one.
        if (_place.isTemplate) {
            _content.NoteTemplateUse({_place.treeRoot->name(), name, {_place.file, _path.back()}});
        }
        if (!value.contains("object")) {
            return root;
        }
        if (!value["object"].is_string()) {
            Fail("\"object\" must be a path inside the template");
            return nullptr;
        }
        return FindInTree(*root, value["object"].get<std::string>(), "template \"" + name + "\"");
    }
    Fail("expected an object path or {\"template\": name}, found " + std::string(value.type_name()));
    return nullptr;
}

Component* ContentResolver::ResolveComponent(const nlohmann::json& value,
                                             const std::function<bool(const Component&)>& accepts) {
    // The selector follows the last ':' of the path, or of the template's "object".
    nlohmann::json target = value;
    // Points into the copy, so cutting off the selector leaves the caller's JSON as it was. It
    // stays null for a template without "object", which therefore has no selector.
    nlohmann::json* path = value.is_string() ? &target
                           : value.is_object() && value.contains("object") && value["object"].is_string()
                               ? &target["object"]
                               : nullptr;
    std::string selector;
    if (path != nullptr) {
        const std::string text = path->get<std::string>();
        // "Player:Pickup Range" gives the path "Player" and the selector "Pickup Range". Without a
        // colon the selector stays empty.
        if (const auto colon = text.rfind(':'); colon != std::string::npos) {
            selector = text.substr(colon + 1);
            *path = text.substr(0, colon);
        }
    }
    SceneObject* object = ResolveObject(target);
    if (object == nullptr) {
        return nullptr;
    }
    const std::string reference = path != nullptr ? path->get<std::string>() : object->name();
    ComponentSelector::Result selected = ComponentSelector::Select(*object, reference, selector, accepts);
    if (selected.component == nullptr) {
        Fail(selected.error);
    }
    return selected.component;
}

Object* ContentResolver::ResolveAsset(const std::string& name) {
    Asset* asset = _content.world().assets().Find(name);
    if (asset == nullptr) {
        Fail("no asset named \"" + name + "\"");
    }
    return asset;
}

void ContentResolver::Fail(const std::string& reason) {
    _content.Fail(_place.file, _path.back(), reason);
}

void ContentResolver::PushPath(const std::string& segment) {
    _path.push_back(JsonPointer::Join(_path.back(), segment));
}

void ContentResolver::PopPath() {
    // The first entry is the place's own pointer and stays, so Fail can read back() even after one
    // PopPath too many.
    if (_path.size() > 1) {
        _path.pop_back();
    }
}

SceneObject* ContentResolver::ResolvePath(const std::string& path) {
    if (_place.treeRoot == nullptr) {
        Fail("data assets can refer to templates only, not to \"" + path + "\"");
        return nullptr;
    }
    if (_place.isTemplate) {
        return FindInTree(*_place.treeRoot, path, "this template");
    }
    SceneObject* found = _content.world().Find(path);
    if (found == nullptr) {
        Fail("no scene object at \"" + path + "\"");
    }
    return found;
}

// `path` starts with the root's own name: "Grunt" or "Grunt/Model".
SceneObject* ContentResolver::FindInTree(SceneObject& root, const std::string& path,
                                         const std::string& where) {
    const auto slash = path.find('/');
    // Without a slash, substr(0, npos) is the whole path, so "Grunt" matches the root itself. For
    // "Grunt/Model" the root's name is compared first and "Model" is then looked up below the
    // root.
    if (path.substr(0, slash) == root.name()) {
        if (slash == std::string::npos) {
            return &root;
        }
        if (Transform* t = root.transform().Find(path.substr(slash + 1))) {
            return &t->gameObject();
        }
    }
    Fail("no object at \"" + path + "\" in " + where);
    return nullptr;
}

} // namespace engine
