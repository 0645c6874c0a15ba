#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class TypeBuilder;

// A polyline drawn as a ribbon that turns to face the camera; the colour runs from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    // In world units.
    float width = 0.1f;
    Color startColor;
    Color endColor;
    // Off: the positions are in the object's space and move with it.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const Vec3& position);
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
