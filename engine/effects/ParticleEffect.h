#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/effects/Particle.h"
#include "engine/effects/ParticleSettings.h"
#include "engine/effects/ParticleShape.h"
#include "engine/effects/ParticleSpace.h"
#include "engine/math/Gradient.h"

namespace engine {

class ParticlePreset;
class TypeBuilder;

// A particle effect simulated on the CPU in scaled time (a paused game freezes it) and drawn by
// the renderer from particles(). Random numbers come from the game's seeded source, so a run
// replays with the same particles.
//
// Fields marked "preset" start unset: at Awake each one left unset takes the value of the named
// preset, or the default shown when there is none. So content can name a preset and override any
// of its fields, whatever order the loader reads them in.
class ParticleEffect : public Component {
public:
    // Marks a preset field that content left out.
    static constexpr float UnsetFloat = std::numeric_limits<float>::quiet_NaN();
    static constexpr int UnsetInt = std::numeric_limits<int>::min();
    static constexpr ParticleShape UnsetShape = static_cast<ParticleShape>(-1);
    static constexpr Color UnsetColor{UnsetFloat, UnsetFloat, UnsetFloat, UnsetFloat};

    // The name of a ParticlePreset asset; empty for none.
    std::string preset;
    // preset. Emission shape. [default Sphere]
    ParticleShape shape = UnsetShape;
    // preset. Radius of the emission shape; the object's scale does not apply. [1]
    float shapeRadius = UnsetFloat;
    // preset. Particles per second while playing. [10]
    float rateOverTime = UnsetFloat;
    // preset. Particles emitted at once on Play. [0]
    int burstCount = UnsetInt;
    // preset. Seconds of emission after Play, after which the effect stops by itself; 0 loops
    // until Stop. [0]
    float duration = UnsetFloat;
    // preset. Seconds a particle lives. [1]
    float startLifetime = UnsetFloat;
    // preset. Speed away from the shape's centre at birth; negative pulls inward. [1]
    float startSpeed = UnsetFloat;
    // preset. Velocity added at birth, along the effect's own axes. [0, 0, 0]
    Vec3 startVelocity{UnsetFloat};
    // preset. Spread of lifetime and speed: each particle takes (1 ± randomness) of them. [0]
    float randomness = UnsetFloat;
    // preset. Size (diameter) at birth and at the end of life, blended linearly. [0.2, 0]
    float startSize = UnsetFloat;
    float endSize = UnsetFloat;
    // preset. Colour at birth and at the end of life, blended linearly. [white, clear white]
    Color startColor = UnsetColor;
    Color endColor = UnsetColor;
    // Colour by age (0 birth, 1 end of life); when it has keys it replaces startColor/endColor.
    Gradient colorOverLifetime;
    // preset. Downward acceleration (world -y); negative makes particles rise. [0]
    float gravity = UnsetFloat;
    // preset. Share of velocity lost per second, as a rate (velocity × e^(-drag·t)). [0]
    float drag = UnsetFloat;
    // preset. How fast the particles turn about the vertical through the effect. [0]
    float orbitalSpeed = UnsetFloat;
    // preset. Most particles alive at once; emission beyond it is dropped. [200]
    int maxParticles = UnsetInt;
    ParticleSpace simulationSpace = ParticleSpace::World;
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;

    void Play();
    // Stops emitting, a burst still due from Play included; particles already out are left to fade.
    void Stop() {
        _playing = false;
        _burstPending = false;
    }
    // Removes every particle already out.
    void Clear();
    // Emits `count` particles at once, playing or not; nothing while the object is inactive.
    void Emit(int count);

    // Writes every preset field from the named preset, authored values included. False (and no
    // change) for an unknown name.
    bool ApplyPreset(std::string_view name);

    // Emitting: between Play and Stop, or until a set duration runs out.
    bool isPlaying() const { return _playing; }
    // Particles emitted since creation or the last Clear.
    long long particleCount() const { return _particleCount; }
    // The particles alive now, in world space.
    const std::vector<Particle>& particles() const { return _particles; }

    static void Describe(TypeBuilder& t);

private:
    const ParticlePreset* FindPreset(std::string_view name) const;
    void Resolve(const ParticleSettings& fallback);
    void Spawn(int count);
    Particle MakeParticle(const Vec3& origin, const Quat& rotation) const;
    void Simulate(float dt);
    void EmitOverTime(float dt);
    void FollowEmitter(const Vec3& origin, const Quat& rotation);
    Color ColorAt(float t) const;
    float Spread() const;
    bool canEmit() const { return _awake && isActiveAndEnabled(); }

    std::vector<Particle> _particles;
    bool _awake = false;
    bool _playing = false;
    bool _burstPending = false;
    float _elapsed = 0.0f;
    float _carry = 0.0f;
    Vec3 _lastOrigin{0.0f};
    Quat _lastRotation = math::Identity();
    long long _particleCount = 0;
};

} // namespace engine
