#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,          // newtons, spread over the next fixed step (mass matters)
    Acceleration,   // units/s², over the next fixed step (mass ignored)
    Impulse,        // newton-seconds, at once (mass matters)
    VelocityChange, // units/s, at once (mass ignored)
};

} // namespace engine
