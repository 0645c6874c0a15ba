#pragma once

#include "engine/physics/ShapeCollider.h"

namespace engine {

// A ball around `center` (object space). The object's scale stretches the radius by its largest
// axis, so the shape stays a ball.
class SphereCollider : public ShapeCollider {
public:
    float radius() const { return _radius; }
    // Negative radii count as 0.
    void setRadius(float radius);

    std::optional<ColliderShape> shape() const override;

    static void Describe(TypeBuilder& t);

private:
    float _radius = 0.5f;
};

} // namespace engine
