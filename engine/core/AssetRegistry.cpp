#include "engine/core/AssetRegistry.h"

#include <algorithm>

namespace engine {

AssetRegistry::~AssetRegistry() {
    Clear();
}

Asset* AssetRegistry::Add(std::unique_ptr<Asset> asset) {
    if (!asset || _byName.contains(asset->name())) {
        return nullptr;
    }
    Asset* raw = asset.get();
    _byName.emplace(raw->name(), raw);
    _assets.push_back(std::move(asset));
    return raw;
}

Asset* AssetRegistry::Find(const std::string& name) const {
    const auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

void AssetRegistry::Remove(Asset& asset) {
    // Only the asset's own entry: another asset may hold the same name.
    if (const auto it = _byName.find(asset.name()); it != _byName.end() && it->second == &asset) {
        _byName.erase(it);
    }
    std::erase_if(_assets, [&](const std::unique_ptr<Asset>& a) { return a.get() == &asset; });
}

void AssetRegistry::Clear() {
    _byName.clear();
    // Last loaded first, so assets that refer to earlier ones go before them.
    while (!_assets.empty()) {
        _assets.pop_back();
    }
}

} // namespace engine
