#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// What the box, the ball and the capsule have in common: a place in the object's space and
// dimensions that resize the shape in the physics world at once when they change.
class ShapeCollider : public Collider {
public:
    const Vec3& center() const { return _center; }
    void setCenter(const Vec3& center);

    static void Describe(TypeBuilder& t);

protected:
    // Sets one dimension of the shape; negative values count as 0.
    void SetDimension(float& dimension, float value);

private:
    Vec3 _center{0.0f};
};

} // namespace engine
