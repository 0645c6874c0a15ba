#pragma once

#include <vector>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class FieldLoader;
class LineRenderer;
class TypeBuilder;
} // namespace engine

namespace game {

// An aiming aid: the ballistic arc of its launch speed and angle, drawn as a line and a row of
// dots that fade along it. The arc rises along the object's forward axis. Dots are made from a
// template as needed and reused every frame after; they are never destroyed here.
class Trajectory : public engine::Component {
public:
    // Segments of the arc; the line has one point more.
    int resolution = 10;
    float speed = 10.0f;
    // Above the horizontal.
    float angle = 30.0f;
    // Kept for the scene; the arc does not aim at it.
    engine::Ref<engine::SceneObject> target;
    // The line renderer of this object, taken on the first frame.
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isTrajectoryVisible = false;
    // Opacity lost from one dot to the next, and the floor it stops at.
    engine::Ref<engine::SharedVariable<float>> deltaTransparencyTrajectory;
    engine::Ref<engine::SharedVariable<float>> maxTransparencyTrajectory;
    // Uniform scale of each dot.
    engine::Ref<engine::SharedVariable<float>> dotRadiusTrajectory;
    std::vector<engine::Ref<engine::SceneObject>> dotsGO;
    engine::Ref<engine::SceneObject> dotTemplate;

    void Start() override;
    void Update() override;

    void ShowTrajectory();
    void HideTrajectory();
    // The player's switch: shows the arc and its dots, or hides both.
    void ToggleTrajectory();
    engine::Vec3 GetLaunchVelocity() const;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void DrawTrajectory(float launchSpeed, float launchAngle, int segments);
    void PlaceDots();
    void DeactivateDots();
    engine::SceneObject* DotAt(std::size_t index);
    // Positive for gravity pointing down.
    static float Gravity();
    static float CalculateMaxRange(float launchSpeed, float radians, float gravity, float launchHeight);

    bool _missingLineLogged = false;
};

} // namespace game
