/*
 * Holds a fixed table of named particle looks and looks them up by name. Each builder function
 * starts from the ParticleSettings defaults and overwrites only what its look needs, so a field it
 * doesn't mention keeps its default. Table runs the builders once and keeps the results; Find and
 * Names both walk that table in its written order.
 */
#include "engine/effects/ParticlePresets.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Short cyan streak left behind the dashing player.
ParticleSettings Dash() {
    ParticleSettings s;
    s.shapeRadius = 0.15f;
    s.rateOverTime = 90.0f;
    s.burstCount = 6;
    // Emission adds about 27 particles (90 per second for 0.3 s) to the burst of 6. Even if all 33
    // are alive together they stay below maxParticles, so none are dropped.
    s.duration = 0.3f;
    s.startLifetime = 0.3f;
    s.startSpeed = 0.3f;
    s.randomness = 0.3f;
    s.startSize = 0.35f;
    s.endSize = 0.05f;
    s.startColor = {0.35f, 0.95f, 1.0f, 0.9f};
    s.endColor = {0.1f, 0.55f, 1.0f, 0.0f};
    s.drag = 2.0f;
    s.maxParticles = 64;
    return s;
}

// Quick white sparks cooling to orange.
ParticleSettings Hit() {
    ParticleSettings s;
    s.shapeRadius = 0.1f;
    s.rateOverTime = 0.0f;
    s.burstCount = 14;
    // With no rate the burst is the whole effect. The duration still has to be above 0, because 0
    // would keep the effect playing until Stop.
    s.duration = 0.1f;
    s.startLifetime = 0.3f;
    s.startSpeed = 6.0f;
    // Birth speeds spread over 6 × (1 ± 0.5), that is 3 to 9 m/s, and the strong drag then slows
    // the sparks quickly.
    s.randomness = 0.5f;
    s.startSize = 0.18f;
    s.endSize = 0.03f;
    s.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    s.endColor = {1.0f, 0.55f, 0.1f, 0.0f};
    s.gravity = 4.0f;
    s.drag = 6.0f;
    s.maxParticles = 40;
    return s;
}

// A puff of the body's colour (content sets startColor per enemy) turning into rising dark smoke.
ParticleSettings Death() {
    ParticleSettings s;
    s.shapeRadius = 0.3f;
    s.rateOverTime = 0.0f;
    s.burstCount = 28;
    s.duration = 0.1f;
    s.startLifetime = 0.9f;
    s.startSpeed = 2.2f;
    s.randomness = 0.5f;
    s.startSize = 0.35f;
    s.endSize = 0.8f;
    s.startColor = {0.85f, 0.2f, 0.2f, 1.0f};
    s.endColor = {0.12f, 0.12f, 0.14f, 0.0f};
    // Negative gravity makes the smoke rise, while endSize above startSize makes it swell as it
    // fades.
    s.gravity = -0.8f;
    s.drag = 3.0f;
    s.maxParticles = 64;
    return s;
}

// A golden ring around the player that rises and slowly turns.
ParticleSettings LevelUp() {
    ParticleSettings s;
    s.shape = ParticleShape::Ring;
    s.shapeRadius = 0.9f;
    s.rateOverTime = 30.0f;
    s.burstCount = 36;
    s.duration = 0.6f;
    s.startLifetime = 1.0f;
    s.startSpeed = 0.2f;
    s.startVelocity = {0.0f, 2.2f, 0.0f};
    s.randomness = 0.2f;
    s.startSize = 0.22f;
    s.endSize = 0.05f;
    s.startColor = {1.0f, 0.85f, 0.25f, 1.0f};
    s.endColor = {1.0f, 0.6f, 0.1f, 0.0f};
    s.drag = 0.5f;
    // Over its average life of 1 s a particle turns about 60 degrees round the ring.
    s.orbitalSpeed = 60.0f;
    s.maxParticles = 96;
    return s;
}

// Icy shards around a frozen enemy for as long as the freeze lasts.
ParticleSettings Freeze() {
    ParticleSettings s;
    s.shapeRadius = 0.6f;
    s.rateOverTime = 18.0f;
    s.burstCount = 10;
    // Zero loops until Stop, so whoever plays this look has to end it. Lives reach at most 0.98 s
    // (0.7 × 1.4), so the rate keeps up to about 18 particles alive; with the burst of 10 that is
    // still under the cap of 48.
    s.duration = 0.0f;
    s.startLifetime = 0.7f;
    s.startSpeed = 0.6f;
    s.randomness = 0.4f;
    s.startSize = 0.2f;
    s.endSize = 0.05f;
    s.startColor = {0.75f, 0.92f, 1.0f, 1.0f};
    s.endColor = {0.3f, 0.6f, 1.0f, 0.0f};
    s.gravity = 1.5f;
    s.drag = 1.0f;
    s.maxParticles = 48;
    return s;
}

// A purple swirl drawn inward and upward where something appears.
ParticleSettings Spawn() {
    ParticleSettings s;
    s.shape = ParticleShape::Ring;
    s.shapeRadius = 0.8f;
    s.rateOverTime = 40.0f;
    s.burstCount = 20;
    s.duration = 0.6f;
    s.startLifetime = 0.8f;
    // Negative speed pulls towards the centre. The fastest, longest-lived particle covers about
    // 0.69 m (0.72 m/s for 0.96 s), less than the 0.8 m radius, so none crosses the middle.
    s.startSpeed = -0.6f;
    s.startVelocity = {0.0f, 1.2f, 0.0f};
    s.randomness = 0.2f;
    s.startSize = 0.25f;
    s.endSize = 0.05f;
    s.startColor = {0.7f, 0.3f, 1.0f, 1.0f};
    s.endColor = {0.4f, 0.1f, 0.8f, 0.0f};
    s.orbitalSpeed = 240.0f;
    s.maxParticles = 96;
    return s;
}

// A small green sparkle when something is collected.
ParticleSettings Pickup() {
    ParticleSettings s;
    s.shapeRadius = 0.3f;
    s.rateOverTime = 0.0f;
    s.burstCount = 10;
    s.duration = 0.2f;
    s.startLifetime = 0.5f;
    s.startSpeed = 1.2f;
    s.randomness = 0.5f;
    s.startSize = 0.12f;
    s.endSize = 0.0f;
    s.startColor = {0.6f, 1.0f, 0.5f, 1.0f};
    s.endColor = {0.2f, 0.9f, 0.3f, 0.0f};
    s.gravity = -0.5f;
    s.drag = 3.0f;
    s.maxParticles = 24;
    return s;
}

using Entry = std::pair<std::string_view, ParticleSettings>;

const std::array<Entry, 7>& Table() {
    // Built on the first call and kept until the program exits, which is what lets Find return
    // pointers into it. Update the array size along with the rows: an extra row fails to compile,
    // but a missing one leaves a default entry.
    static const std::array<Entry, 7> table = {{
        {"dash", Dash()},
        {"hit", Hit()},
        {"death", Death()},
        {"levelUp", LevelUp()},
        {"freeze", Freeze()},
        {"spawn", Spawn()},
        {"pickup", Pickup()},
    }};
    return table;
}

} // namespace

const ParticleSettings* ParticlePresets::Find(std::string_view name) {
    for (const Entry& entry : Table()) {
        // The match is exact, case included: "levelUp" is found, "levelup" is not.
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::string ParticlePresets::Names() {
    std::string names;
    for (const Entry& entry : Table()) {
        // The separator is chosen before the append, so the first name gets none: "dash", then
        // "dash, hit".
        names += (names.empty() ? "" : ", ") + std::string(entry.first);
    }
    return names;
}

} // namespace engine
