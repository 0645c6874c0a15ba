#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// One particle as the renderer draws it: a soft round billboard.
struct ParticleSprite {
    Vec3 position{0.0f};
    float size = 0.0f;
    Color color;
};

// Appends the live particles of an effect that keeps them (`particles()` with position, size and
// colour in world space); effects without CPU particles add nothing.
template <class Effect> void AppendParticles(const Effect& effect, std::vector<ParticleSprite>& out) {
    if constexpr (requires { effect.particles(); }) {
        for (const auto& p : effect.particles()) {
            out.push_back(ParticleSprite{p.position, p.size, p.color});
        }
    }
}

} // namespace engine
