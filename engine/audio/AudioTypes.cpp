/*
 * Enters the audio types in the type registry, under the names by which content files ask for
 * them.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<AudioClip>("AudioClip");
    r.Register<AudioSource>("AudioSource");
}

} // namespace engine
