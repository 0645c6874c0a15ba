/*
 * Builds an object tree from JSON, parents before children: a node is created, given its
 * properties and transform, then its components, then its children by the same steps. Faults go to
 * the context and building continues where it can, so one pass can report several. Component
 * fields are not read here; they are handed to the context with a ContentPlace that carries the
 * root of the tree, which later path lookups need.
 */
#include "engine/content/ObjectBuilder.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentContext.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/registry/JsonNumber.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

// Must hold each key that the functions below read; a key missing here would be reported as
// unknown although it took effect.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                           "rotation", "scale", "components", "children"};

} // namespace

SceneObject* ObjectBuilder::Build(const nlohmann::json& description, const ContentPlace& place) {
    ContentPlace root = place;
    // A null treeRoot tells BuildNode that the first object it creates is the root of a new tree.
    root.treeRoot = nullptr;
    return BuildNode(description, nullptr, root, 0);
}

SceneObject* ObjectBuilder::BuildNode(const nlohmann::json& d, SceneObject* parent, const ContentPlace& place,
                                      int depth) {
    if (!d.is_object()) {
        _content.Fail(place, "expected an object description");
        return nullptr;
    }
    // The type is tested before the text is read, since get<std::string>() throws on a value that
    // is not a string.
    if (!d.contains("name") || !d["name"].is_string() || d["name"].get<std::string>().empty()) {
        _content.Fail(place.At("name"), "every object needs a non-empty name");
        return nullptr;
    }
    // An unknown key is reported but does not stop the object, so faults further down still come
    // out in the same pass.
    for (const auto& [key, value] : d.items()) {
        if (!kObjectKeys.contains(key)) {
            _content.Fail(place.At(key), "unknown key of an object");
        }
    }
    const std::string name = d["name"].get<std::string>();
    World& world = _content.world();
    SceneObject* object =
        place.isTemplate ? world.CreateTemplate(name, parent) : world.CreateStaged(name, parent);
    ContentPlace here = place;
    // True for the root only. Descendants receive places made with At, which copies treeRoot, so
    // the whole tree shares one root.
    if (here.treeRoot == nullptr) {
        here.treeRoot = object;
    }
    ApplyProperties(d, *object, here);
    ApplyTransform(d, *object, here);
    if (d.contains("components")) {
        BuildComponents(d["components"], *object, here.At("components"));
    }
    if (d.contains("children")) {
        BuildChildren(d["children"], *object, here.At("children"), depth + 1);
    }
    return object;
}

// An absent or faulty key leaves the object with the value it was created with.
void ObjectBuilder::ApplyProperties(const nlohmann::json& d, SceneObject& object, const ContentPlace& place) {
    if (d.contains("tag")) {
        if (d["tag"].is_string()) {
            object.setTag(d["tag"].get<std::string>());
        } else {
            _content.Fail(place.At("tag"), "expected a string");
        }
    }
    if (d.contains("layer")) {
        const nlohmann::json& layer = d["layer"];
        // The range is checked on 64 bits before narrowing to int; otherwise 4294967296 could turn
        // into 0 and pass as a layer. A number written as 3.0 is not an integer in JSON terms here
        // and is refused.
        if (layer.is_number_integer() && layer.get<std::int64_t>() >= 0 && layer.get<std::int64_t>() < 32) {
            object.setLayer(layer.get<int>());
        } else {
            _content.Fail(place.At("layer"), "expected a layer number from 0 to 31");
        }
    }
    if (d.contains("active")) {
        if (d["active"].is_boolean()) {
            object.SetActive(d["active"].get<bool>());
        } else {
            _content.Fail(place.At("active"), "expected true or false");
        }
    }
}

void ObjectBuilder::ApplyTransform(const nlohmann::json& d, SceneObject& object, const ContentPlace& place) {
    // Writes to out only when the whole value is valid, so an absent or faulty key keeps the
    // default passed in.
    const auto vec3 = [&](const char* key, Vec3& out) {
        if (!d.contains(key)) {
            return;
        }
        const nlohmann::json& v = d[key];
        // Only "scale" may be a single number, which then counts for all axes.
        if (std::string(key) == "scale" && v.is_number()) {
            if (!JsonNumber::FitsFloat(v)) {
                _content.Fail(place.At(key), JsonNumber::OutOfFloatRange(v));
                return;
            }
            out = Vec3(v.get<float>());
            return;
        }
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const auto& n) { return n.is_number(); })) {
            _content.Fail(place.At(key), "expected an array of 3 numbers");
            return;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            // The pointer names the element at fault, such as /objects/0/position/1. The first one
            // out of range ends the check of this key.
            if (!JsonNumber::FitsFloat(v[i])) {
                _content.Fail(place.At(key).At(std::to_string(i)), JsonNumber::OutOfFloatRange(v[i]));
                return;
            }
        }
        out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    Vec3 position{0.0f};
    Vec3 euler{0.0f};
    Vec3 scale{1.0f};
    // Each is checked, so that one pass reports every fault.
    vec3("position", position);
    vec3("rotation", euler);
    vec3("scale", scale);
    // Runs for absent and faulty keys too, with the defaults above: no offset, no rotation, scale
    // 1.
    object.transform().setLocalPosition(position);
    object.transform().setLocalRotation(math::FromEulerDegrees(euler));
    object.transform().setLocalScale(scale);
}

// A faulty entry is skipped and the rest are still built. The index in the pointer is the place in
// the authored list, not among the components that were made.
void ObjectBuilder::BuildComponents(const nlohmann::json& list, SceneObject& object,
                                    const ContentPlace& place) {
    if (!list.is_array()) {
        _content.Fail(place, "expected an array of components");
        return;
    }
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& description = list[i];
        const ContentPlace at = place.At(std::to_string(i));
        if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
            _content.Fail(at.At("type"), "every component needs a type");
            continue;
        }
        const std::string typeName = description["type"].get<std::string>();
        const TypeInfo* info = registry.Find(typeName);
        // The registry can hold types of other kinds, so a known name alone is not enough for a
        // component.
        if (info == nullptr || info->kind != TypeKind::Component) {
            _content.Fail(at.At("type"), "unknown component type \"" + typeName + "\"");
            continue;
        }
        std::unique_ptr<Component> made = TypeRegistry::Create<Component>(*info);
        if (made == nullptr) {
            _content.Fail(at.At("type"), "component type \"" + typeName + "\" is abstract");
            continue;
        }
        // Ownership moves to the object here and made is left empty, so the steps below go through
        // the returned pointer.
        Component* component = object.Attach(std::move(made), info->callbacks);
        if (description.contains("enabled")) {
            if (description["enabled"].is_boolean()) {
                component->setEnabled(description["enabled"].get<bool>());
            } else {
                _content.Fail(at.At("enabled"), "expected true or false");
            }
        }
        NameComponent(description, *component, object, at);
        // Fields are deferred even when "enabled" or "name" was at fault, so their own faults can
        // still be found. The last argument lists the keys that were handled here and are not
        // fields of the component.
        _content.DeferFields(*component, *info, description, at, {"type", "enabled", "name"});
    }
}

// An authored name lets a reference pick this component among others of its type ("Player:Pickup Range").
void ObjectBuilder::NameComponent(const nlohmann::json& description, Component& component,
                                  const SceneObject& object, const ContentPlace& place) {
    if (!description.contains("name")) {
        return;
    }
    const nlohmann::json& name = description["name"];
    // ContentResolver splits a reference at its last ':', so a component named "A:B" could not be
    // reached: "Player:A:B" would give the path "Player:A" and the selector "B".
    if (!name.is_string() || name.get<std::string>().empty() ||
        name.get<std::string>().find_first_of(":#") != std::string::npos) {
        _content.Fail(place.At("name"), "expected a non-empty name without ':' or '#'");
        return;
    }
    // The component is already attached and so is in this list; setting its name before the loop
    // would make it clash with itself. On a real clash the first holder keeps the name, and the
    // later component stays attached without the authored one.
    for (const auto& other : object.components()) {
        if (other->name() == name.get<std::string>()) {
            _content.Fail(place.At("name"), "another component of \"" + object.name() + "\" has this name");
            return;
        }
    }
    component.setName(name.get<std::string>());
}

void ObjectBuilder::BuildChildren(const nlohmann::json& list, SceneObject& parent, const ContentPlace& place,
                                  int depth) {
    if (!list.is_array()) {
        _content.Fail(place, "expected an array of objects");
        return;
    }
    // The root has depth 0 and its children arrive here with 1, so objects down to depth 100 are
    // built. A non-empty list below one of those is refused as a whole, with one message, while an
    // empty list is accepted at that depth.
    if (depth > kMaxDepth && !list.empty()) {
        _content.Fail(place, "children nested more than " + std::to_string(kMaxDepth) +
                                 " levels deep (a deeper tree cannot be built or copied safely)");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The result is not needed: the child was created under its parent, and a null one has
        // already reported its fault.
        BuildNode(list[i], &parent, place.At(std::to_string(i)), depth);
    }
}

} // namespace engine
