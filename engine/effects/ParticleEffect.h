#pragma once

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// A particle effect. Headless for now: it keeps the play state and counts what it emits, so the
// game and its tests can follow an effect without a renderer.
class ParticleEffect : public Component {
public:
    // Radius of the emission shape, in metres.
    float shapeRadius = 1.0f;

    void Play() { _playing = true; }
    // Stops emitting; particles already out are left to fade.
    void Stop() { _playing = false; }
    // Removes every particle already out.
    void Clear() { _particleCount = 0; }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    // Particles emitted since creation or the last Clear.
    long long particleCount() const { return _particleCount; }

    static void Describe(TypeBuilder& t);

private:
    bool _playing = false;
    long long _particleCount = 0;
};

} // namespace engine
