#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of full extents `size` around `center` (object space), turned with the object and
// stretched by its scale.
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return _size; }
    // Negative extents count as 0.
    void setSize(const Vec3& size);
    const Vec3& center() const { return _center; }
    void setCenter(const Vec3& center);

    std::optional<ColliderShape> shape() const override;

    static void Describe(TypeBuilder& t);

private:
    Vec3 _size{1.0f};
    Vec3 _center{0.0f};
};

} // namespace engine
