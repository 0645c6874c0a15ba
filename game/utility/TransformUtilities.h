/*
 * Static helpers that change a transform through its own getters and setters and keep no state.
 * World-space and local variants sit side by side; the local ones work relative to the parent, so
 * the same numbers place an object differently under another parent.
 */
#pragma once

#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace game {

// Transforms. Each setter hands back the transform it was given; a component left empty keeps its
// value.
class TransformUtilities {
public:
    // Goes through world-space values, so the two transforms may have different parents; scale is
    // left alone.
    static engine::Transform& CopyPositionAndRotatationFrom(engine::Transform& transform,
                                                            const engine::Transform& source);
    // Copies the numbers relative to each one's own parent, so the two coincide in the world only
    // when their parents do.
    static engine::Transform& CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                                 const engine::Transform& source);
    static engine::Transform& SetPosition(engine::Transform& transform, std::optional<float> x = {},
                                          std::optional<float> y = {}, std::optional<float> z = {});
    static engine::Transform& SetLocalPosition(engine::Transform& transform, std::optional<float> x = {},
                                               std::optional<float> y = {}, std::optional<float> z = {});
    static engine::Transform& SetLocalScale(engine::Transform& transform, std::optional<float> x = {},
                                            std::optional<float> y = {}, std::optional<float> z = {});
    // Reaches the world scale by setting a local one with the parents' scale divided out.
    static engine::Transform& SetLossyScale(engine::Transform& transform, std::optional<float> x = {},
                                            std::optional<float> y = {}, std::optional<float> z = {});
    // Angles are in degrees; an empty one is filled from the current rotation converted to Euler
    // angles.
    static engine::Transform& SetEulerAngles(engine::Transform& transform, std::optional<float> x = {},
                                             std::optional<float> y = {}, std::optional<float> z = {});
    static engine::Transform& SetLocalEulerAngles(engine::Transform& transform, std::optional<float> x = {},
                                                  std::optional<float> y = {}, std::optional<float> z = {});
    // One ratio (taken from x) scales the offset from the pivot on every axis.
    static engine::Transform& ScaleAround(engine::Transform& target, const engine::Vec3& pivot,
                                          const engine::Vec3& newScale);
};

} // namespace game
