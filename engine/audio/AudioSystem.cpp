/*
 * Makes a back end drop what it cached from this world's clips before the world lets go of it.
 */
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem::~AudioSystem() {
    if (_backend != nullptr) {
        _backend->ForgetClips();
    }
}

void AudioSystem::SetBackend(AudioBackend* backend) {
    if (_backend != nullptr && _backend != backend) {
        _backend->ForgetClips();
    }
    _backend = backend;
}

} // namespace engine
