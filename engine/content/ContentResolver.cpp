#include "engine/content/ContentResolver.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"

namespace engine {

ContentResolver::ContentResolver(World& world, std::vector<ContentError>& errors, Context context)
    : _world(world), _errors(errors), _context(std::move(context)), _path{_context.pointer} {}

std::string ContentResolver::Join(const std::string& pointer, const std::string& segment) {
    std::string out = pointer + "/";
    for (const char c : segment) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

SceneObject* ContentResolver::ResolveObject(const nlohmann::json& value) {
    if (value.is_string()) {
        return ResolvePath(value.get<std::string>());
    }
    if (value.is_object() && value.contains("template") && value["template"].is_string()) {
        const std::string name = value["template"].get<std::string>();
        SceneObject* root = _world.FindTemplate(name);
        if (root == nullptr) {
            Fail("no template named \"" + name + "\"");
            return nullptr;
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

Object* ContentResolver::ResolveAsset(const std::string& name) {
    Asset* asset = _world.assets().Find(name);
    if (asset == nullptr) {
        Fail("no asset named \"" + name + "\"");
    }
    return asset;
}

void ContentResolver::Fail(const std::string& reason) {
    _errors.push_back({_context.file, _path.back(), reason});
}

void ContentResolver::PushPath(const std::string& segment) {
    _path.push_back(Join(_path.back(), segment));
}

void ContentResolver::PopPath() {
    if (_path.size() > 1) {
        _path.pop_back();
    }
}

SceneObject* ContentResolver::ResolvePath(const std::string& path) {
    if (_context.treeRoot == nullptr) {
        Fail("data assets can refer to templates only, not to \"" + path + "\"");
        return nullptr;
    }
    if (_context.isTemplate) {
        return FindInTree(*_context.treeRoot, path, "this template");
    }
    SceneObject* found = _world.Find(path);
    if (found == nullptr) {
        Fail("no scene object at \"" + path + "\"");
    }
    return found;
}

// `path` starts with the root's own name: "Grunt" or "Grunt/Model".
SceneObject* ContentResolver::FindInTree(SceneObject& root, const std::string& path,
                                         const std::string& where) {
    const auto slash = path.find('/');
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
