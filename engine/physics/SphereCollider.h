#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// A ball around `center` (object space). The object's scale stretches the radius by its largest
// axis, so the shape stays a ball.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    // Negative radii count as 0.
    void setRadius(float radius);
    const Vec3& center() const { return _center; }
    void setCenter(const Vec3& center);

    std::optional<ColliderShape> shape() const override;

    static void Describe(TypeBuilder& t);

private:
    float _radius = 0.5f;
    Vec3 _center{0.0f};
};

} // namespace engine
