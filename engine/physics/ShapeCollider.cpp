/*
 * Setters store a new centre or dimension and call ShapeChanged only when the value really
 * differs.
 */
#include "engine/physics/ShapeCollider.h"

#include <algorithm>

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void ShapeCollider::setCenter(const Vec3& center) {
    if (center != _center) {
        _center = center;
        ShapeChanged();
    }
}

void ShapeCollider::SetDimension(float& dimension, float value) {
    // Clamping comes before the comparison, so setting -2 on a dimension already at 0 changes
    // nothing.
    value = std::max(0.0f, value);
    if (value != dimension) {
        dimension = value;
        ShapeChanged();
    }
}

void ShapeCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("center", &ShapeCollider::_center).Unit("wu");
}

} // namespace engine
