#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEffect;
class TypeBuilder;
} // namespace engine

namespace game {

// Play, stop and clear of an effect for scene wiring.
class ParticlesController : public engine::Component {
public:
    // Found on this object on the first frame when left empty.
    engine::Ref<engine::ParticleEffect> particle;

    void Start() override;
    void Play();
    void Stop();
    void Clear();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
