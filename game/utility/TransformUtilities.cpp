/*
 * Edits one part of a transform in place and returns the same reference, so calls can be chained.
 * The partial setters read the current vector, let VectorUtilities::Change3 swap in the components
 * given, and write the whole vector back. Rotations take the same path by way of Euler degrees.
 */
#include "game/utility/TransformUtilities.h"

#include "game/utility/VectorUtilities.h"

namespace game {

using engine::Vec3;
using Opt = std::optional<float>;

engine::Transform& TransformUtilities::CopyPositionAndRotatationFrom(engine::Transform& transform,
                                                                     const engine::Transform& source) {
    transform.setPosition(source.position());
    transform.setRotation(source.rotation());
    return transform;
}

engine::Transform& TransformUtilities::CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                                          const engine::Transform& source) {
    transform.setLocalPosition(source.localPosition());
    transform.setLocalRotation(source.localRotation());
    return transform;
}

engine::Transform& TransformUtilities::SetPosition(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setPosition(VectorUtilities::Change3(transform.position(), x, y, z));
    return transform;
}

engine::Transform& TransformUtilities::SetLocalPosition(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setLocalPosition(VectorUtilities::Change3(transform.localPosition(), x, y, z));
    return transform;
}

engine::Transform& TransformUtilities::SetLocalScale(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setLocalScale(VectorUtilities::Change3(transform.localScale(), x, y, z));
    return transform;
}

engine::Transform& TransformUtilities::SetLossyScale(engine::Transform& transform, Opt x, Opt y, Opt z) {
    // Read before the local scale is overwritten, since empty components must come from the world
    // scale on entry.
    const Vec3 wanted = VectorUtilities::Change3(transform.lossyScale(), x, y, z);
    // With a local scale of one, the world scale read next is the parents' share alone. Wanted 6
    // under parents of 2 gives a local scale of 3; the parents' scale must be non-zero on each
    // axis.
    transform.setLocalScale(Vec3(1.0f));
    const Vec3 parents = transform.lossyScale();
    transform.setLocalScale(wanted / parents);
    return transform;
}

engine::Transform& TransformUtilities::SetEulerAngles(engine::Transform& transform, Opt x, Opt y, Opt z) {
    // The kept angles come from the quaternion, so they can be a different triple from the one
    // last set, though for the same rotation.
    const Vec3 angles = engine::math::ToEulerDegrees(transform.rotation());
    transform.setRotation(engine::math::FromEulerDegrees(VectorUtilities::Change3(angles, x, y, z)));
    return transform;
}

engine::Transform& TransformUtilities::SetLocalEulerAngles(engine::Transform& transform, Opt x, Opt y,
                                                           Opt z) {
    const Vec3 angles = engine::math::ToEulerDegrees(transform.localRotation());
    transform.setLocalRotation(engine::math::FromEulerDegrees(VectorUtilities::Change3(angles, x, y, z)));
    return transform;
}

engine::Transform& TransformUtilities::ScaleAround(engine::Transform& target, const Vec3& pivot,
                                                   const Vec3& newScale) {
    // Taken before setLocalScale, after which it would be 1; the old x scale must be non-zero.
    // Going from x scale 2 to 4 with the pivot at 1 and the target at 4, the offset 3 becomes 6
    // and the target lands at 7.
    const float ratio = newScale.x / target.localScale().x;
    const Vec3 offset = target.localPosition() - pivot;
    target.setLocalScale(newScale);
    target.setLocalPosition(pivot + offset * ratio);
    return target;
}

} // namespace game
