#pragma once

#include <string>
#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
class FieldLoader;
} // namespace engine

namespace game {

// A group of interchangeable clips: one is picked at random on each play.
class SoundSet : public engine::Asset {
public:
    std::string tag;
    std::vector<engine::Ref<engine::AudioClip>> soundsElements;
    bool isOnePlayShoot = false;
    float volume = 1.0f;

    const engine::AudioClip* GetSound() const;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

// The channel that carries a sound set, for wiring game events to sounds.
using Velora_Managers_SoundSetEvent = engine::EventChannel<engine::Ref<SoundSet>>;

} // namespace game
