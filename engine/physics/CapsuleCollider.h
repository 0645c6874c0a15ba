#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (object space) along one of the object's axes. `height` runs end to
// end, caps included; a height below twice the radius gives a ball. The object's scale stretches
// the height by the scale of that axis and the radius by the larger of the other two.
class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    void setRadius(float radius);
    float height() const { return _height; }
    void setHeight(float height);
    // 0 = X, 1 = Y, 2 = Z; other values are ignored.
    int direction() const { return _direction; }
    void setDirection(int axis);
    const Vec3& center() const { return _center; }
    void setCenter(const Vec3& center);

    std::optional<ColliderShape> shape() const override;

    static void Describe(TypeBuilder& t);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = Y;
    Vec3 _center{0.0f};
};

} // namespace engine
