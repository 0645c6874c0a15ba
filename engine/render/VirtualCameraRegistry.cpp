/*
 * Holds pointers to the enabled cameras, each at most once, and finds the one to show by scanning
 * them all. It doesn't own them, so a camera must be removed before it is destroyed.
 */
#include "engine/render/VirtualCameraRegistry.h"

#include <algorithm>

#include "engine/render/VirtualCamera.h"

namespace engine {

std::uint64_t VirtualCameraRegistry::Add(VirtualCamera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) {
        _cameras.push_back(camera);
    }
    // The counter moves on even for a camera already listed, which makes that camera the newest.
    return _nextOrder++;
}

void VirtualCameraRegistry::Remove(VirtualCamera* camera) {
    std::erase(_cameras, camera);
}

VirtualCamera* VirtualCameraRegistry::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras) {
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationOrder() > best->activationOrder())) {
            best = camera;
        }
    }
    return best;
}

} // namespace engine
