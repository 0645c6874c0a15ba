#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEffect;
class TypeBuilder;
} // namespace engine

namespace game {

// Starts an effect from scene wiring without restarting one already running.
class ParticleSystemHelper : public engine::Component {
public:
    // The effect on this object when left empty.
    engine::Ref<engine::ParticleEffect> particleSystemTarget;

    void Awake() override;
    void PlayIfNotPlaying();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
