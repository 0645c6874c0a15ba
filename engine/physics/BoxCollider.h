#pragma once

#include "engine/math/Math.h"
#include "engine/physics/ShapeCollider.h"

namespace engine {

// A box of full extents `size` around `center` (object space), turned with the object and
// stretched by its scale.
class BoxCollider : public ShapeCollider {
public:
    const Vec3& size() const { return _size; }
    // Negative extents count as 0.
    void setSize(const Vec3& size);

    std::optional<ColliderShape> shape() const override;

    static void Describe(TypeBuilder& t);

private:
    Vec3 _size{1.0f};
};

} // namespace engine
