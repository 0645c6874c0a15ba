#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/ContentResolver.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

std::string Join(const std::string& pointer, const std::string& segment) {
    return ContentResolver::Join(pointer, segment);
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                           "rotation", "scale", "components", "children"};

} // namespace

struct ContentLoader::Parsed {
    Document document;
    nlohmann::json root;
};

struct ContentLoader::PendingFields {
    Object* target;
    const TypeInfo* info;
    const nlohmann::json* description;
    std::string file;
    std::string pointer;
    SceneObject* treeRoot; // paths resolve inside this tree; null for assets
    bool isTemplate;
    std::vector<std::string> skipKeys;
};

ContentLoader::ContentLoader(World& world) : _world(world) {}

ContentLoader::~ContentLoader() = default;

void ContentLoader::Fail(const std::string& file, const std::string& pointer, const std::string& reason) {
    _errors.push_back({file, pointer, reason});
}

std::string ContentLoader::ErrorReport() const {
    std::string report;
    for (const ContentError& e : _errors) {
        report += e.ToString() + "\n";
    }
    return report;
}

bool ContentLoader::LoadFolder(const std::filesystem::path& folder) {
    std::vector<Document> documents;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Fail(folder.string(), "", "not a content folder");
        return false;
    }
    const auto add = [&](const std::filesystem::path& path, DocumentKind kind) {
        Document doc{path.string(), kind, {}};
        if (!ReadFile(path, doc.text)) {
            Fail(path.string(), "", "cannot be read");
            return;
        }
        documents.push_back(std::move(doc));
    };
    if (std::filesystem::exists(folder / "settings.json", ec)) {
        add(folder / "settings.json", DocumentKind::Settings);
    }
    for (const auto& file : JsonFilesIn(folder / "assets")) {
        add(file, DocumentKind::Assets);
    }
    for (const auto& file : JsonFilesIn(folder / "templates")) {
        add(file, DocumentKind::Template);
    }
    if (!std::filesystem::exists(folder / "scene.json", ec)) {
        Fail((folder / "scene.json").string(), "", "missing: every content folder has a scene");
        return false;
    }
    add(folder / "scene.json", DocumentKind::Scene);
    if (!_errors.empty()) {
        return false;
    }
    return LoadDocuments(std::move(documents));
}

bool ContentLoader::Parse(const Document& document, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(document.text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message already names line and column; drop its exception id.
        std::string message = e.what();
        if (const auto bracket = message.find("] "); bracket != std::string::npos) {
            message = message.substr(bracket + 2);
        }
        Fail(document.file, "", "invalid JSON: " + message);
        return false;
    }
    if (!out.is_object()) {
        Fail(document.file, "", "expected a JSON object at the top");
        return false;
    }
    return true;
}

bool ContentLoader::LoadDocuments(std::vector<Document> documents) {
    for (Document& document : documents) {
        auto parsed = std::make_unique<Parsed>();
        parsed->document = std::move(document);
        if (Parse(parsed->document, parsed->root)) {
            _parsed.push_back(std::move(parsed));
        }
    }
    if (!_errors.empty()) {
        return false;
    }

    // Structure first (assets, then templates, then the scene), so that every name exists
    // before any field refers to it.
    for (const auto& parsed : _parsed) {
        if (parsed->document.kind == DocumentKind::Settings) {
            LoadSettings(*parsed);
        } else if (parsed->document.kind == DocumentKind::Assets) {
            CreateAssets(*parsed);
        }
    }
    for (const auto& parsed : _parsed) {
        if (parsed->document.kind != DocumentKind::Template) {
            continue;
        }
        const std::string& file = parsed->document.file;
        if (parsed->root.contains("name") && parsed->root["name"].is_string() &&
            _world.FindTemplate(parsed->root["name"].get<std::string>()) != nullptr) {
            Fail(file, "/name",
                 "a template named \"" + parsed->root["name"].get<std::string>() + "\" already exists");
            continue;
        }
        BuildObject(parsed->root, nullptr, true, file, "", nullptr);
    }
    for (const auto& parsed : _parsed) {
        if (parsed->document.kind != DocumentKind::Scene) {
            continue;
        }
        ApplyOverrides(*parsed);
        const std::string& file = parsed->document.file;
        const nlohmann::json& root = parsed->root;
        for (const auto& [key, value] : root.items()) {
            if (key != "objects") {
                Fail(file, Join("", key), "unknown key (a scene has \"objects\")");
            }
        }
        if (!root.contains("objects") || !root["objects"].is_array()) {
            Fail(file, "/objects", "expected an array of objects");
            continue;
        }
        for (std::size_t i = 0; i < root["objects"].size(); ++i) {
            const std::string pointer = "/objects/" + std::to_string(i);
            if (SceneObject* object =
                    BuildObject(root["objects"][i], nullptr, false, file, pointer, nullptr)) {
                _sceneRoots.push_back(object);
            }
        }
    }

    for (const PendingFields& pending : _pending) {
        LoadFields(pending);
    }
    if (!_errors.empty()) {
        _sceneRoots.clear();
        return false;
    }
    for (SceneObject* root : _sceneRoots) {
        _world.Activate(*root);
    }
    return true;
}

std::optional<ContentLoader::Override> ContentLoader::ParseOverride(const std::string& text,
                                                                    std::string& error) {
    const auto colon = text.rfind(':', text.find('='));
    const auto dot = colon == std::string::npos ? std::string::npos : text.find('.', colon);
    const auto equals = dot == std::string::npos ? std::string::npos : text.find('=', dot);
    if (colon == std::string::npos || dot == std::string::npos || equals == std::string::npos || colon == 0 ||
        dot == colon + 1 || equals == dot + 1) {
        error = "expected Object/Path:Component.field=value, got \"" + text + "\"";
        return std::nullopt;
    }
    Override change{text.substr(0, colon), text.substr(colon + 1, dot - colon - 1),
                    text.substr(dot + 1, equals - dot - 1), nullptr};
    const std::string value = text.substr(equals + 1);
    change.value = nlohmann::json::parse(value, nullptr, false);
    if (change.value.is_discarded()) {
        change.value = value; // a bare word stands for a string
    }
    return change;
}

void ContentLoader::ApplyOverrides(Parsed& scene) {
    for (const Override& change : _overrides) {
        nlohmann::json* list = scene.root.contains("objects") ? &scene.root["objects"] : nullptr;
        nlohmann::json* object = nullptr;
        std::string rest = change.objectPath;
        while (list != nullptr && list->is_array() && !rest.empty()) {
            const auto slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            object = nullptr;
            for (auto& candidate : *list) {
                if (candidate.is_object() && candidate.value("name", "") == name) {
                    object = &candidate;
                }
            }
            list = object != nullptr && object->contains("children") ? &(*object)["children"] : nullptr;
        }
        nlohmann::json* component = nullptr;
        if (object != nullptr && rest.empty() && object->contains("components")) {
            for (auto& candidate : (*object)["components"]) {
                if (candidate.is_object() && candidate.value("type", "") == change.component) {
                    component = &candidate;
                }
            }
        }
        if (component == nullptr) {
            Fail("--set", change.objectPath, "no " + change.component + " on a scene object at this path");
            continue;
        }
        (*component)[change.field] = change.value;
    }
}

void ContentLoader::LoadSettings(const Parsed& parsed) {
    const std::string& file = parsed.document.file;
    for (const auto& [key, value] : parsed.root.items()) {
        const std::string pointer = Join("", key);
        if (key == "physics") {
            const auto fail = [&](const std::string& at, const std::string& reason) {
                Fail(file, at, reason);
            };
            if (const auto physics = PhysicsSettings::Parse(value, pointer, fail)) {
                physics->ApplyTo(_world.GetService<PhysicsWorld>());
            }
            continue;
        }
        if (key != "fixedDeltaTime" && key != "maximumDeltaTime") {
            Fail(file, pointer, "unknown setting (known: fixedDeltaTime, maximumDeltaTime, physics)");
            continue;
        }
        if (!value.is_number() || value.get<double>() <= 0.0) {
            Fail(file, pointer, "expected a positive number of seconds");
            continue;
        }
        if (key == "fixedDeltaTime") {
            _world.clock().setFixedDeltaTime(value.get<float>());
        } else {
            _world.clock().setMaximumDeltaTime(value.get<float>());
        }
    }
}

void ContentLoader::CreateAssets(const Parsed& parsed) {
    const std::string& file = parsed.document.file;
    const nlohmann::json& root = parsed.root;
    if (!root.contains("assets") || !root["assets"].is_array()) {
        Fail(file, "/assets", "expected an array of assets");
        return;
    }
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (std::size_t i = 0; i < root["assets"].size(); ++i) {
        const nlohmann::json& description = root["assets"][i];
        const std::string pointer = "/assets/" + std::to_string(i);
        if (!description.is_object()) {
            Fail(file, pointer, "expected an object");
            continue;
        }
        if (!description.contains("name") || !description["name"].is_string()) {
            Fail(file, Join(pointer, "name"), "every asset needs a name");
            continue;
        }
        if (!description.contains("type") || !description["type"].is_string()) {
            Fail(file, Join(pointer, "type"), "every asset needs a type");
            continue;
        }
        const std::string name = description["name"].get<std::string>();
        const std::string typeName = description["type"].get<std::string>();
        const TypeInfo* info = registry.Find(typeName);
        if (info == nullptr || info->kind != TypeKind::Asset) {
            Fail(file, Join(pointer, "type"), "unknown asset type \"" + typeName + "\"");
            continue;
        }
        std::unique_ptr<Asset> asset = TypeRegistry::Create<Asset>(*info);
        if (asset == nullptr) {
            Fail(file, Join(pointer, "type"), "asset type \"" + typeName + "\" is abstract");
            continue;
        }
        asset->setName(name);
        Asset* added = _world.assets().Add(std::move(asset));
        if (added == nullptr) {
            Fail(file, Join(pointer, "name"), "an asset named \"" + name + "\" already exists");
            continue;
        }
        _pending.push_back({added, info, &description, file, pointer, nullptr, false, {"name", "type"}});
    }
}

bool ContentLoader::ApplyTransform(const nlohmann::json& d, SceneObject& object, const std::string& file,
                                   const std::string& pointer) {
    const auto vec3 = [&](const char* key, Vec3& out) {
        if (!d.contains(key)) {
            return true;
        }
        const nlohmann::json& v = d[key];
        if (std::string(key) == "scale" && v.is_number()) {
            out = Vec3(v.get<float>());
            return true;
        }
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const auto& n) { return n.is_number(); })) {
            Fail(file, Join(pointer, key), "expected an array of 3 numbers");
            return false;
        }
        out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return true;
    };
    Vec3 position{0.0f};
    Vec3 euler{0.0f};
    Vec3 scale{1.0f};
    const bool ok = vec3("position", position) && vec3("rotation", euler) && vec3("scale", scale);
    object.transform().setLocalPosition(position);
    object.transform().setLocalRotation(math::FromEulerDegrees(euler));
    object.transform().setLocalScale(scale);
    return ok;
}

SceneObject* ContentLoader::BuildObject(const nlohmann::json& d, SceneObject* parent, bool isTemplate,
                                        const std::string& file, const std::string& pointer,
                                        SceneObject* treeRoot) {
    if (!d.is_object()) {
        Fail(file, pointer, "expected an object description");
        return nullptr;
    }
    if (!d.contains("name") || !d["name"].is_string() || d["name"].get<std::string>().empty()) {
        Fail(file, Join(pointer, "name"), "every object needs a non-empty name");
        return nullptr;
    }
    for (const auto& [key, value] : d.items()) {
        if (!kObjectKeys.contains(key)) {
            Fail(file, Join(pointer, key), "unknown key of an object");
        }
    }
    const std::string name = d["name"].get<std::string>();
    SceneObject* object =
        isTemplate ? _world.CreateTemplate(name, parent) : _world.CreateStaged(name, parent);
    SceneObject* root = treeRoot != nullptr ? treeRoot : object;

    if (d.contains("tag")) {
        if (d["tag"].is_string()) {
            object->setTag(d["tag"].get<std::string>());
        } else {
            Fail(file, Join(pointer, "tag"), "expected a string");
        }
    }
    if (d.contains("layer")) {
        const nlohmann::json& layer = d["layer"];
        if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
            object->setLayer(layer.get<int>());
        } else {
            Fail(file, Join(pointer, "layer"), "expected a layer number from 0 to 31");
        }
    }
    if (d.contains("active")) {
        if (d["active"].is_boolean()) {
            object->SetActive(d["active"].get<bool>());
        } else {
            Fail(file, Join(pointer, "active"), "expected true or false");
        }
    }
    ApplyTransform(d, *object, file, pointer);
    if (d.contains("components")) {
        BuildComponents(d["components"], *object, file, Join(pointer, "components"), root, isTemplate);
    }
    if (d.contains("children")) {
        const nlohmann::json& children = d["children"];
        if (!children.is_array()) {
            Fail(file, Join(pointer, "children"), "expected an array of objects");
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) {
                BuildObject(children[i], object, isTemplate, file,
                            Join(Join(pointer, "children"), std::to_string(i)), root);
            }
        }
    }
    return object;
}

void ContentLoader::BuildComponents(const nlohmann::json& list, SceneObject& object, const std::string& file,
                                    const std::string& pointer, SceneObject* treeRoot, bool isTemplate) {
    if (!list.is_array()) {
        Fail(file, pointer, "expected an array of components");
        return;
    }
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& description = list[i];
        const std::string at = Join(pointer, std::to_string(i));
        if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
            Fail(file, Join(at, "type"), "every component needs a type");
            continue;
        }
        const std::string typeName = description["type"].get<std::string>();
        const TypeInfo* info = registry.Find(typeName);
        if (info == nullptr || info->kind != TypeKind::Component) {
            Fail(file, Join(at, "type"), "unknown component type \"" + typeName + "\"");
            continue;
        }
        std::unique_ptr<Component> made = TypeRegistry::Create<Component>(*info);
        if (made == nullptr) {
            Fail(file, Join(at, "type"), "component type \"" + typeName + "\" is abstract");
            continue;
        }
        Component* component = object.Attach(std::move(made), info->callbacks);
        if (description.contains("enabled")) {
            if (description["enabled"].is_boolean()) {
                component->setEnabled(description["enabled"].get<bool>());
            } else {
                Fail(file, Join(at, "enabled"), "expected true or false");
            }
        }
        _pending.push_back(
            {component, info, &description, file, at, treeRoot, isTemplate, {"type", "enabled"}});
    }
}

void ContentLoader::LoadFields(const PendingFields& pending) {
    ContentResolver resolver(_world, _errors,
                             {pending.file, pending.pointer, pending.treeRoot, pending.isTemplate});
    for (const auto& [key, value] : pending.description->items()) {
        if (std::find(pending.skipKeys.begin(), pending.skipKeys.end(), key) != pending.skipKeys.end()) {
            continue;
        }
        const FieldInfo* field = pending.info->FindField(key);
        FieldPath path(resolver, key);
        if (field == nullptr) {
            std::string known;
            for (const FieldInfo& f : pending.info->fields) {
                known += (known.empty() ? "" : ", ") + f.name;
            }
            resolver.Fail("unknown field of " + pending.info->name +
                          (known.empty() ? " (it has no authored fields)" : " (known: " + known + ")"));
            continue;
        }
        field->load(*pending.target, value, resolver);
    }
    for (const auto& validate : pending.info->validators) {
        validate(*pending.target, resolver);
    }
}

} // namespace engine
