#pragma once

#include "engine/physics/ShapeCollider.h"

namespace engine {

// A capsule around `center` (object space) along one of the object's axes. `height` runs end to
// end, caps included; a height below twice the radius gives a ball. The object's scale stretches
// the height by the scale of that axis and the radius by the larger of the other two.
class CapsuleCollider : public ShapeCollider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    // Negative radii and heights count as 0.
    void setRadius(float radius);
    float height() const { return _height; }
    void setHeight(float height);
    // 0 = X, 1 = Y, 2 = Z; other values are ignored.
    int direction() const { return _direction; }
    void setDirection(int axis);

    std::optional<ColliderShape> shape() const override;

    static void Describe(TypeBuilder& t);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = Y;
};

} // namespace engine
