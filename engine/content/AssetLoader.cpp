/*
 * Turns the entries of an assets file into named assets in the world's registry. Load walks the
 * array and LoadOne checks, creates and registers each entry, leaving its fields for the context
 * to read later. A bad entry is reported and skipped, so one pass can gather the faults of
 * several.
 */
#include "engine/content/AssetLoader.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/content/ContentContext.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void AssetLoader::Load(const nlohmann::json& root, const std::string& file) {
    if (!root.contains("assets") || !root["assets"].is_array()) {
        _content.Fail(file, "/assets", "expected an array of assets");
        return;
    }
    for (std::size_t i = 0; i < root["assets"].size(); ++i) {
        // The pointer locates the entry in messages: the third asset is "/assets/2".
        LoadOne(root["assets"][i], file, "/assets/" + std::to_string(i));
    }
}

void AssetLoader::LoadOne(const nlohmann::json& description, const std::string& file,
                          const std::string& pointer) {
    const ContentPlace place{file, pointer};
    if (!description.is_object()) {
        _content.Fail(place, "expected an object");
        return;
    }
    if (!description.contains("name") || !description["name"].is_string()) {
        _content.Fail(place.At("name"), "every asset needs a name");
        return;
    }
    if (!description.contains("type") || !description["type"].is_string()) {
        _content.Fail(place.At("type"), "every asset needs a type");
        return;
    }
    const std::string name = description["name"].get<std::string>();
    const std::string typeName = description["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // The registry also holds types that are not assets, such as components, and these are refused
    // here.
    if (info == nullptr || info->kind != TypeKind::Asset) {
        _content.Fail(place.At("type"), "unknown asset type \"" + typeName + "\"");
        return;
    }
    std::unique_ptr<Asset> asset = TypeRegistry::Create<Asset>(*info);
    if (asset == nullptr) {
        _content.Fail(place.At("type"), "asset type \"" + typeName + "\" is abstract");
        return;
    }
    asset->setName(name);
    // Add returns null when the name is taken; the first asset keeps it and this one gets no
    // fields.
    Asset* added = _content.world().assets().Add(std::move(asset));
    if (added == nullptr) {
        _content.Fail(place.At("name"), "an asset named \"" + name + "\" already exists");
        return;
    }
    // The context keeps a pointer to the description, so the JSON must outlive the deferred load.
    // The two listed keys were read above and are skipped there.
    _content.DeferFields(*added, *info, description, place, {"name", "type"});
}

} // namespace engine
