#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class FieldLoader;
class TypeBuilder;
} // namespace engine

namespace game {

// Scatters copies of a prop evenly over a rectangle of the ground at creation: tufts, pebbles or
// crates that never sit closer than `radius`. The layout comes from its own seed, so a level looks
// the same every run and the game's random draws are left as they were.
class PoissonDiscScatter : public engine::Component {
public:
    engine::Ref<engine::SceneObject> prop;
    // Width (x) and depth (z) of the rectangle, centred on this object.
    engine::Vec2 regionSize{10.0f, 10.0f};
    // Least distance between two props.
    float radius = 2.0f;
    // Tries around a point before it is given up.
    int numSamplesBeforeRejection = 30;
    std::uint32_t seed = 1;
    // Turns each copy about the vertical by a draw from the same stream.
    bool randomYaw = true;
    // Points closer than this to the centre are left empty (where the player starts).
    float clearRadius = 0.0f;

    void Awake() override;
    int placedCount() const { return _placed; }

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    int _placed = 0;
};

} // namespace game
