#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class VirtualCamera;

// The world's enabled virtual cameras, for the brain to choose from.
class VirtualCameraRegistry : public WorldService {
public:
    explicit VirtualCameraRegistry(World&) {}

    // Returns the camera's activation order: later enables win ties of priority.
    std::uint64_t Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    // Highest priority, then most recently enabled; null with none enabled.
    VirtualCamera* Best() const;
    const std::vector<VirtualCamera*>& cameras() const { return _cameras; }

private:
    std::vector<VirtualCamera*> _cameras;
    std::uint64_t _nextOrder = 1;
};

} // namespace engine
