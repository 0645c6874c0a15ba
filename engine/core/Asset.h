#pragma once

#include "engine/core/Object.h"

namespace engine {

// A data asset: shared by reference, lives outside the scene, loaded from content by name.
class Asset : public Object {
public:
    ~Asset() override = default;
};

} // namespace engine
