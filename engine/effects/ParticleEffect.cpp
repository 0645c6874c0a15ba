/*
 * Runs a particle effect as a component: it settles its settings once, then moves, retires and
 * makes particles frame by frame. Awake fills the settings left unset from the named preset, or
 * from default ParticleSettings, so later code reads plain values. Update first carries particles
 * along with the emitter in local space, then simulates them, and spawns the burst and the steady
 * stream last. Play just sets state for the next Update to act on, while Emit spawns at once; both
 * end in Spawn, which keeps to maxParticles.
 */
#include "engine/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/effects/ParticlePreset.h"
#include "engine/effects/ParticleSettingsFields.h"
#include "engine/registry/GradientCodec.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// NaN marks an unset float, so an explicit zero counts as set and is kept. NaN compares unequal
// even to itself, hence isnan.
void Fill(float& field, float fallback) {
    if (std::isnan(field)) {
        field = fallback;
    }
}

void Fill(int& field, int fallback) {
    if (field == ParticleEffect::UnsetInt) {
        field = fallback;
    }
}

// One NaN component makes the whole vector unset: (1, NaN, 0) is replaced entirely, not just in y.
void Fill(Vec3& field, const Vec3& fallback) {
    if (std::isnan(field.x) || std::isnan(field.y) || std::isnan(field.z)) {
        field = fallback;
    }
}

void Fill(Color& field, const Color& fallback) {
    if (std::isnan(field.r) || std::isnan(field.g) || std::isnan(field.b) || std::isnan(field.a)) {
        field = fallback;
    }
}

void Fill(ParticleShape& field, ParticleShape fallback) {
    if (field == ParticleEffect::UnsetShape) {
        field = fallback;
    }
}

// A uniformly spread point of the emission shape, local to the effect, and the outward direction
// a particle born there starts along.
void SamplePoint(ParticleShape shape, float radius, Vec3& point, Vec3& outward) {
    if (shape == ParticleShape::Sphere) {
        // A uniform height with a uniform angle spreads directions evenly over a sphere; two
        // uniform angles would crowd the poles.
        const float y = Random::Range(-1.0f, 1.0f);
        const float angle = Random::Range(0.0f, kTwoPi);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        outward = Vec3{ring * std::cos(angle), y, ring * std::sin(angle)};
        // Volume grows with the cube of the radius, so the cube root keeps the density even: a
        // draw of 0.125 lands at half the radius.
        point = outward * (radius * std::cbrt(Random::Value()));
        return;
    }
    const float angle = Random::Range(0.0f, kTwoPi);
    outward = Vec3{std::cos(angle), 0.0f, std::sin(angle)};
    // Shapes other than Sphere and Ring fill a flat disc. Area grows with the square of the
    // radius, so a draw of 0.25 lands at half of it.
    const float distance = shape == ParticleShape::Ring ? radius : radius * std::sqrt(Random::Value());
    point = outward * distance;
}

// Kept here rather than calling math::Lerp so that the per-particle loop inlines it: the call
// returned the colour through memory and cost more than the rest of the particle's update.
inline Color Blend(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

const ParticlePreset* ParticleEffect::FindPreset(std::string_view name) const {
    return name.empty() ? nullptr : gameObject().world().assets().Find<ParticlePreset>(std::string(name));
}

void ParticleEffect::Awake() {
    const ParticlePreset* named = FindPreset(preset);
    if (named == nullptr && !preset.empty()) {
        std::string known;
        for (const ParticlePreset* candidate : gameObject().world().assets().FindAll<ParticlePreset>()) {
            known += (known.empty() ? "" : ", ") + candidate->name();
        }
        Log::Warning("particle effect on \"" + gameObject().name() + "\": unknown preset \"" + preset +
                     "\" (known: " + known + ")");
    }
    // The defaults are a temporary that lives until this call returns, so Resolve must not keep a
    // reference to them.
    Resolve(named != nullptr ? static_cast<const ParticleSettings&>(*named) : ParticleSettings{});
    _awake = true;
    _lastOrigin = transform().position();
    _lastRotation = transform().rotation();
    if (playOnAwake) {
        Play();
    }
}

// Values set on the component win, since Fill replaces only unset ones. ApplyPreset, by contrast,
// overwrites them.
void ParticleEffect::Resolve(const ParticleSettings& fallback) {
    Fill(shape, fallback.shape);
    Fill(shapeRadius, fallback.shapeRadius);
    Fill(rateOverTime, fallback.rateOverTime);
    Fill(burstCount, fallback.burstCount);
    Fill(duration, fallback.duration);
    Fill(startLifetime, fallback.startLifetime);
    Fill(startSpeed, fallback.startSpeed);
    Fill(startVelocity, fallback.startVelocity);
    Fill(randomness, fallback.randomness);
    Fill(startSize, fallback.startSize);
    Fill(endSize, fallback.endSize);
    Fill(startColor, fallback.startColor);
    Fill(endColor, fallback.endColor);
    Fill(gravity, fallback.gravity);
    Fill(drag, fallback.drag);
    Fill(orbitalSpeed, fallback.orbitalSpeed);
    Fill(maxParticles, fallback.maxParticles);
}

// An empty or unknown name returns false and changes nothing. Live particles keep their velocity
// and lifetime but take the new sizes, gravity and drag at the next simulated step.
// colorOverLifetime is left alone and, if it has keys, still overrides the preset's colours.
bool ParticleEffect::ApplyPreset(std::string_view name) {
    const ParticlePreset* named = FindPreset(name);
    if (named == nullptr) {
        return false;
    }
    preset = std::string(name);
    shape = named->shape;
    shapeRadius = named->shapeRadius;
    rateOverTime = named->rateOverTime;
    burstCount = named->burstCount;
    duration = named->duration;
    startLifetime = named->startLifetime;
    startSpeed = named->startSpeed;
    startVelocity = named->startVelocity;
    randomness = named->randomness;
    startSize = named->startSize;
    endSize = named->endSize;
    startColor = named->startColor;
    endColor = named->endColor;
    gravity = named->gravity;
    drag = named->drag;
    orbitalSpeed = named->orbitalSpeed;
    maxParticles = named->maxParticles;
    return true;
}

// Restarts the timeline but leaves live particles in place. Two calls before an update give one
// burst, as the burst is a flag.
void ParticleEffect::Play() {
    _playing = true;
    _elapsed = 0.0f;
    _carry = 0.0f;
    // The burst goes out on the next update, so an effect moved right after Play bursts where it
    // was moved to.
    _burstPending = true;
}

void ParticleEffect::Clear() {
    _particles.clear();
    _particleCount = 0;
}

void ParticleEffect::Emit(int count) {
    if (count > 0 && canEmit()) {
        Spawn(count);
    }
}

void ParticleEffect::Update() {
    // An idle effect (most of a crowd's sparks and frost) has nothing to move or make.
    if (_particles.empty() && !_playing && !_burstPending) {
        return;
    }
    const float dt = Time::deltaTime();
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    // Must run before the last placement is overwritten below, because the move is measured
    // against it.
    if (simulationSpace == ParticleSpace::Local) {
        FollowEmitter(origin, rotation);
    }
    _lastOrigin = origin;
    _lastRotation = rotation;
    // Simulating before spawning frees the room of expired particles and lets new ones show at age
    // zero.
    Simulate(dt);
    if (_burstPending) {
        _burstPending = false;
        Spawn(burstCount);
    }
    if (_playing) {
        EmitOverTime(dt);
    }
}

// Carries the particles rigidly with the emitter's move and turn since the last frame.
void ParticleEffect::FollowEmitter(const Vec3& origin, const Quat& rotation) {
    if (origin == _lastOrigin && rotation == _lastRotation) {
        return;
    }
    // The world-space turn from the old rotation to the new: from 30 to 50 degrees about one axis
    // it is 20. Normalizing keeps rounding from scaling the particles' offsets.
    const Quat turn = glm::normalize(rotation * glm::inverse(_lastRotation));
    for (Particle& p : _particles) {
        p.position = origin + turn * (p.position - _lastOrigin);
        p.velocity = turn * p.velocity;
    }
}

void ParticleEffect::EmitOverTime(float dt) {
    float emitting = dt;
    if (duration > 0.0f) {
        // The last frame emits just for the time left: with duration 1, 0.95 elapsed and dt 0.1,
        // that is 0.05 seconds. A duration of zero or less sets no end.
        emitting = std::min(dt, std::max(0.0f, duration - _elapsed));
    }
    _elapsed += dt;
    // Fractions carry over between frames: 25 per second at dt 0.1 gives 2.5, so 2 spawn and 0.5
    // waits, and the next frame spawns 3. Particles refused by the cap are not carried.
    _carry += rateOverTime * emitting;
    const int count = static_cast<int>(_carry);
    _carry -= static_cast<float>(count);
    Spawn(count);
    if (duration > 0.0f && _elapsed >= duration) {
        _playing = false;
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0.0f || _particles.empty()) {
        return;
    }
    const Vec3 centre = transform().position();
    // Exponential decay makes drag independent of frame rate: drag 2 over half a second leaves
    // about 37% of the speed, however the time is split.
    const float damping = std::exp(-drag * dt);
    // orbitalSpeed is in degrees per second: 90 at dt 0.1 turns 9 degrees, about 0.157 radians.
    const float turn = orbitalSpeed * dt * (kTwoPi / 360.0f);
    const float cosTurn = std::cos(turn);
    const float sinTurn = std::sin(turn);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= damping;
        p.position += p.velocity * dt;
        if (turn != 0.0f) {
            // Orbits about the world's vertical axis through the emitter, leaving height and
            // velocity unchanged.
            const Vec3 offset = p.position - centre;
            p.position.x = centre.x + offset.x * cosTurn - offset.z * sinTurn;
            p.position.z = centre.z + offset.x * sinTurn + offset.z * cosTurn;
        }
        // Capped because a particle may pass its lifetime in this step; it is removed after the
        // loop.
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.size = startSize + (endSize - startSize) * t;
        p.color = ColorAt(t);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::Spawn(int count) {
    // With maxParticles 100 and 95 alive, a request for 20 spawns 5. The floor of zero covers a
    // cap lowered below the live count.
    const int room = std::max(0, maxParticles - static_cast<int>(_particles.size()));
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    if (_particles.empty()) {
        // Idle until now, the emitter's last placement is old: new particles start from here.
        _lastOrigin = origin;
        _lastRotation = rotation;
    }
    for (int i = 0; i < count; ++i) {
        _particles.push_back(MakeParticle(origin, rotation));
    }
    _particleCount += count;
}

Particle ParticleEffect::MakeParticle(const Vec3& origin, const Quat& rotation) const {
    Vec3 point;
    Vec3 outward;
    SamplePoint(shape, shapeRadius, point, outward);
    Particle p;
    p.position = origin + rotation * point;
    // startVelocity is in the emitter's own axes and is not randomized; speed and lifetime each
    // draw their own Spread.
    p.velocity = rotation * (outward * (startSpeed * Spread()) + startVelocity);
    // The floor keeps Simulate's division by lifetime away from zero.
    p.lifetime = std::max(0.01f, startLifetime * Spread());
    p.age = 0.0f;
    p.size = startSize;
    p.color = ColorAt(0.0f);
    return p;
}

Color ParticleEffect::ColorAt(float t) const {
    if (!colorOverLifetime.keys().empty()) {
        return colorOverLifetime.Evaluate(t);
    }
    return Blend(startColor, endColor, t);
}

// A factor around one: randomness 0.2 gives 0.8 to 1.2. Without randomness no number is drawn, so
// the random sequence does not advance.
float ParticleEffect::Spread() const {
    if (randomness <= 0.0f) {
        return 1.0f;
    }
    return 1.0f + Random::Range(-randomness, randomness);
}

// The strings are the registered names, independent of the C++ member names.
void ParticleEffect::Describe(TypeBuilder& t) {
    t.Field("preset", &ParticleEffect::preset);
    DescribeParticleSettings<ParticleEffect>(t);
    t.Field("colorOverLifetime", &ParticleEffect::colorOverLifetime);
    t.Field("simulationSpace", &ParticleEffect::simulationSpace);
    t.Field("playOnAwake", &ParticleEffect::playOnAwake);
    t.Operation("Play", &ParticleEffect::Play);
    t.Operation("Stop", &ParticleEffect::Stop);
    t.Operation("Clear", &ParticleEffect::Clear);
    t.Operation("Emit", &ParticleEffect::Emit);
}

} // namespace engine
