/*
 * Computes a ballistic arc from a launch speed and angle and shows it as a line plus a row of
 * fading dots. Each frame Update decides between drawing and putting the dots away, from the
 * visible flag and the line renderer's enabled state. Drawing writes the points into the line
 * renderer first, and the dots are then placed from those same points. The dots live in a pool
 * that grows on demand and is reused. GetLaunchVelocity works from the same speed and angle, so a
 * shot can match the arc.
 */
#include "game/player/Trajectory.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
// Pi divided by 180; the angle field is in degrees while the cmath functions take radians.
constexpr float kDegToRad = 0.017453292f;
// Ranges and lengths at or below this count as zero in GetLaunchVelocity.
constexpr float kTiny = 1e-5f;
} // namespace

void Trajectory::Start() {
    lineRenderer = GetComponent<engine::LineRenderer>();
}

// Both drawing helpers dereference the line renderer unchecked, so the null test here has to come
// before them.
void Trajectory::Update() {
    engine::LineRenderer* line = lineRenderer.get();
    if (line == nullptr) {
        // Update runs every frame, so the flag keeps a missing renderer from filling the log with
        // the same error.
        if (!_missingLineLogged) {
            _missingLineLogged = true;
            engine::Log::Error("Trajectory on \"" + engine::ObjectPath(gameObject()) +
                               "\" has no LineRenderer on its object; nothing is drawn");
        }
        return;
    }
    if (isTrajectoryVisible && line->enabled()) {
        DrawTrajectory(speed, angle, resolution);
    } else if (!line->enabled() && isTrajectoryVisible) {
        DeactivateDots();
    }
}

// Copies the visible flag to the line, so calling this while the flag is false turns the line off.
void Trajectory::ShowTrajectory() {
    if (engine::LineRenderer* line = lineRenderer.get()) {
        line->setEnabled(isTrajectoryVisible);
    }
}

void Trajectory::HideTrajectory() {
    if (engine::LineRenderer* line = lineRenderer.get()) {
        line->setEnabled(false);
    }
}

// Switching on draws from the next frame; switching off leaves the visible flag set for one more
// frame so that the dots are put away with the line.
void Trajectory::ToggleTrajectory() {
    engine::LineRenderer* line = lineRenderer.get();
    // The arc counts as showing only when the flag and the line agree; a flag left set after
    // HideTrajectory therefore still leads to switching on.
    const bool showing = isTrajectoryVisible && line != nullptr && line->enabled();
    if (showing) {
        HideTrajectory();
        return;
    }
    // The flag must be set before ShowTrajectory, which copies it to the line.
    isTrajectoryVisible = true;
    ShowTrajectory();
}

float Trajectory::Gravity() {
    return -engine::Physics::gravity().y;
}

float Trajectory::CalculateMaxRange(float launchSpeed, float radians, float gravity, float launchHeight) {
    // Written as a negated comparison so that a NaN gravity is rejected along with zero and
    // negative values, before the division below.
    if (radians < 0.0f || !(gravity > 0.0f)) {
        return 0.0f;
    }
    const float across = launchSpeed * std::cos(radians);
    const float up = launchSpeed * std::sin(radians);
    return across / gravity * (up + std::sqrt(up * up + 2.0f * gravity * launchHeight));
}

void Trajectory::DrawTrajectory(float launchSpeed, float launchAngle, int segments) {
    engine::LineRenderer& line = *lineRenderer.get();
    // At least one segment, hence at least two points, which keeps count - 1 from being a zero
    // divisor. A resolution of 10 gives 11 points.
    const int count = std::max(segments, 1) + 1;
    const float radians = launchAngle * kDegToRad;
    const float g = Gravity();
    const float range = CalculateMaxRange(launchSpeed, radians, g, 0.0f);
    const float across = launchSpeed * std::cos(radians);
    std::vector<engine::Vec3> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float x = range * static_cast<float>(i) / static_cast<float>(count - 1);
        // Height of the parabola at ground distance x. For speed 10 and 30 degrees, the middle
        // point at x = 4.41 is about 1.27 high, and the last point comes back to 0.
        const float y = x * std::tan(radians) - g * x * x / (2.0f * across * across);
        // A zero launch speed makes across zero and y a NaN, which is replaced by 0. The arc lies
        // in the plane of the local y and z axes.
        points[static_cast<std::size_t>(i)] = engine::Vec3(0.0f, std::isfinite(y) ? y : 0.0f, x);
    }
    // The points must be in the line before PlaceDots, which reads them back from there.
    line.positions = std::move(points);
    PlaceDots();
}

void Trajectory::PlaceDots() {
    const engine::LineRenderer& line = *lineRenderer.get();
    const float delta = deltaTransparencyTrajectory ? deltaTransparencyTrajectory->Value() : 0.0f;
    const float floor = maxTransparencyTrajectory ? maxTransparencyTrajectory->Value() : 0.0f;
    const float radius = dotRadiusTrajectory ? dotRadiusTrajectory->Value() : 1.0f;
    engine::Transform* parent = transform().parent();
    // Starts one step above full opacity because the loop subtracts before use, so the first dot
    // gets exactly 1. With a delta of 0.1 and a floor of 0.3 the dots run 1, 0.9, 0.8 and stay at
    // 0.3 from the eighth on.
    float opacity = delta + 1.0f;
    for (std::size_t k = 0; k < line.positions.size(); ++k) {
        opacity = std::max(opacity - delta, floor);
        engine::SceneObject* dot = DotAt(k);
        if (dot == nullptr) {
            return;
        }
        // DotAt creates a dot under this object; here it moves to this object's parent, and the
        // local position is then measured in that parent's space.
        dot->transform().SetParent(parent, false);
        dot->transform().setLocalPosition(line.positions[k]);
        dot->transform().setLocalScale(engine::Vec3(radius));
        if (auto* renderer = dot->GetComponent<engine::MeshRenderer>()) {
            engine::Material* material = renderer->material();
            // Only the alpha changes; the tint's colour is read back and kept.
            material->SetColor("_Tint", engine::math::WithAlpha(material->GetColor("_Tint"), opacity));
        }
        dot->SetActive(true);
    }
}

// The k-th dot, made from the template when the pool is short; a dot destroyed by someone else is
// made again.
engine::SceneObject* Trajectory::DotAt(std::size_t index) {
    // An index inside the pool is not enough: the reference is tested too, since its dot may have
    // been destroyed.
    if (index < dotsGO.size() && dotsGO[index]) {
        return dotsGO[index].get();
    }
    const engine::SceneObject* original = dotTemplate.get();
    if (original == nullptr) {
        return nullptr;
    }
    engine::SceneObject* made =
        gameObject().world().Instantiate(*original, std::nullopt, std::nullopt, &gameObject());
    // An index inside the pool means a dead slot to refill. Otherwise the new dot is appended,
    // which lands at the right index because PlaceDots asks for dots in order from 0.
    if (index < dotsGO.size()) {
        dotsGO[index] = made;
    } else {
        dotsGO.push_back(made);
    }
    return made;
}

void Trajectory::DeactivateDots() {
    for (const engine::Ref<engine::SceneObject>& dot : dotsGO) {
        if (engine::SceneObject* object = dot.get()) {
            object->SetActive(false);
        }
    }
}

// The direction is forward plus tan(angle) upward, scaled to the speed: speed 10 at 30 degrees
// gives about 5 up and 8.66 forward. The object's own rotation is not applied.
engine::Vec3 Trajectory::GetLaunchVelocity() const {
    const float radians = angle * kDegToRad;
    const float range = CalculateMaxRange(speed, radians, Gravity(), 0.0f);
    const engine::Vec3 horizontal = range > kTiny ? engine::math::Forward : engine::Vec3(0.0f);
    const engine::Vec3 sum = horizontal + engine::Vec3(0.0f, std::tan(radians), 0.0f);
    const float length = glm::length(sum);
    // Guards the division when the direction has no length.
    return length > kTiny ? sum / length * speed : engine::Vec3(0.0f);
}

void Trajectory::Describe(engine::TypeBuilder& t) {
    t.Field("resolution", &Trajectory::resolution).InRange(0, 1000).Unit("segments");
    t.Field("speed", &Trajectory::speed).Unit("wu/s");
    t.Field("angle", &Trajectory::angle).Unit("degrees");
    t.Field("target", &Trajectory::target);
    t.Field("isTrajectoryVisible", &Trajectory::isTrajectoryVisible);
    t.Field("deltaTransparencyTrajectory", &Trajectory::deltaTransparencyTrajectory);
    t.Field("maxTransparencyTrajectory", &Trajectory::maxTransparencyTrajectory);
    t.Field("dotRadiusTrajectory", &Trajectory::dotRadiusTrajectory);
    t.Field("dotTemplate", &Trajectory::dotTemplate);
    t.Operation("ShowTrajectory", &Trajectory::ShowTrajectory);
    t.Operation("HideTrajectory", &Trajectory::HideTrajectory);
    t.Operation("ToggleTrajectory", &Trajectory::ToggleTrajectory);
    t.Validate(&Trajectory::Validate);
}

// The dots cannot be drawn without these, so a scene that leaves one out is refused.
void Trajectory::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& arc = static_cast<const Trajectory&>(self);
    engine::RequireAssigned(loader, arc.deltaTransparencyTrajectory.wasAssigned(),
                            "deltaTransparencyTrajectory");
    engine::RequireAssigned(loader, arc.maxTransparencyTrajectory.wasAssigned(), "maxTransparencyTrajectory");
    engine::RequireAssigned(loader, arc.dotRadiusTrajectory.wasAssigned(), "dotRadiusTrajectory");
    engine::RequireAssigned(loader, arc.dotTemplate.wasAssigned(), "dotTemplate");
    // The declared field range admits 0, so the lower limit of one segment is enforced here.
    if (arc.resolution < 1) {
        engine::FieldPath path(loader, "resolution");
        loader.Fail("must be at least 1");
    }
}

} // namespace game
