#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/shell/SoundSet.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Plays one clip of a sound set on its audio source while the sound switch is on.
class AudioBehaviour : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<bool>> audioStatus;
    engine::Ref<engine::AudioSource> audioSource;

    void PlaySound(engine::Ref<SoundSet> sound);

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
