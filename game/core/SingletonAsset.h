#pragma once

#include "engine/core/Asset.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldRef.h"

namespace game {

// The first loaded asset of type T, found on demand and cached; looked up again while none is
// loaded or the cached one has gone.
template <class T> class SingletonAsset : public engine::Asset {
public:
    static T* Instance() {
        if (!_instance) {
            if (engine::World* world = engine::World::Current()) {
                const auto all = world->assets().FindAll<T>();
                _instance = all.empty() ? nullptr : all.front();
            }
        }
        return _instance.get();
    }

protected:
    inline static engine::WorldRef<T> _instance;
};

} // namespace game
