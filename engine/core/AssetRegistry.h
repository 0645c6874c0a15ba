/*
 * Owns the data assets in a vector that keeps load order, with a map from name to the same objects
 * for lookup. Add, Remove and Clear must change both together, or the map would point to destroyed
 * assets.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// The loaded data assets, by unique name, in load order.
class AssetRegistry {
public:
    AssetRegistry() = default;
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    // Takes ownership; returns null (and keeps nothing) when the name is taken.
    Asset* Add(std::unique_ptr<Asset> asset);

    template <class T> T* Create(const std::string& name) {
        auto asset = std::make_unique<T>();
        // The name must be set before Add, which uses it as the key.
        asset->setName(name);
        // When the name is taken, the new asset is destroyed and the result is null.
        return static_cast<T*>(Add(std::move(asset)));
    }

    Asset* Find(const std::string& name) const;

    // Null also when the name belongs to an asset of another type.
    template <class T> T* Find(const std::string& name) const { return dynamic_cast<T*>(Find(name)); }

    template <class T> std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& asset : _assets) {
            if (auto* typed = dynamic_cast<T*>(asset.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    void Remove(Asset& asset);
    void Clear();
    const std::vector<std::unique_ptr<Asset>>& All() const { return _assets; }

private:
    std::vector<std::unique_ptr<Asset>> _assets;
    std::unordered_map<std::string, Asset*> _byName;
};

} // namespace engine
