#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

// The world's way to the speakers. Silent until the window hands it the device's back end, so
// headless runs and tests go through the same code and hear nothing.
class AudioSystem : public WorldService {
public:
    explicit AudioSystem(World&) {}
    ~AudioSystem() override;

    // Not owned: the window keeps the device open across the worlds it plays; null goes silent.
    void SetBackend(AudioBackend* backend);
    AudioBackend& backend() { return _backend != nullptr ? *_backend : _silent; }

private:
    AudioBackend* _backend = nullptr;
    SilentAudio _silent;
};

} // namespace engine
