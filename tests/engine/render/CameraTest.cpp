/*
 * Checks a camera's conversions between world points, screen points and rays against each other
 * and against positions worked out by hand. The fixture places one camera per case in its own
 * world, and the parameterised tests then project points out and back through it. Screen points
 * carry pixels from the bottom-left in x and y and the distance along the view direction in z. The
 * screen size is state shared by the whole process, so it is reset before and after use.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// The tolerance is absolute and applies to each component separately, so pixels and depth are held
// to the same figure.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraCase {
    const char* name;
    bool orthographic;
    float fieldOfView;
    Vec3 position;
    Vec3 eulerDegrees;
};

// GoogleTest finds this overload through the parameter's type and prints the case name in failures
// in place of raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
protected:
    // The reset comes first because the expected pixels assume the default 540 x 960 screen.
    CameraProjection() {
        engine::Screen::Reset();
        const CameraCase& c = GetParam();
        engine::SceneObject* object = _test.world().CreateObject("Camera");
        object->transform().setPosition(c.position);
        object->transform().setRotation(engine::math::FromEulerDegrees(c.eulerDegrees));
        camera = object->AddComponent<Camera>();
        camera->orthographic = c.orthographic;
        camera->fieldOfView = c.fieldOfView;
    }
    ~CameraProjection() override { engine::Screen::Reset(); }

    test::TestWorld _test;
    Camera* camera = nullptr;
};

TEST_P(CameraProjection, ScreenPointsRoundTripThroughTheWorld) {
    // Covers the centre, two opposite corners and an off-centre fraction, each at a different
    // depth, since a pixel alone does not fix a world point.
    for (const Vec3 screen :
         {Vec3(270, 480, 10), Vec3(0, 0, 1), Vec3(540, 960, 50), Vec3(13.5f, 901, 3.25f)}) {
        const Vec3 world = camera->ScreenToWorldPoint(screen);
        ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f,
                   "screen point " + std::to_string(screen.x));
    }
}

TEST_P(CameraProjection, TheRayThroughAScreenPointCrossesTheWorldPointSeenThere) {
    // The offset is in the camera's own axes, so the point is 12 ahead in each case however the
    // camera is turned.
    const Vec3 world =
        camera->transform().position() + camera->transform().rotation() * Vec3(1.5f, -2.0f, 12.0f);
    const Vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Ray ray = camera->ScreenPointToRay(Vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The direction has unit length, so the dot product is the distance to the ray's closest
    // point; that point equals `world` only if the ray passes through it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f) << "the point lies ahead of the ray";
    ExpectNear(ray.GetPoint(along), world, 2e-3f, "closest point of the ray");
    // The origin lies on the near plane.
    const float depth = glm::dot(ray.origin - camera->transform().position(), camera->transform().forward());
    EXPECT_NEAR(depth, camera->nearClipPlane, 1e-4f);
}

TEST_P(CameraProjection, PointsAheadLandMidScreenAtTheirDistance) {
    const Vec3 ahead = camera->transform().position() + camera->transform().forward() * 7.0f;
    ExpectNear(camera->WorldToScreenPoint(ahead), Vec3(270, 480, 7), 1e-3f, "ahead");
    // Depth is signed: a point behind the camera gives -7, which lets callers tell it from one
    // ahead.
    const Vec3 behind = camera->transform().position() - camera->transform().forward() * 7.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -7.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraProjection,
    ::testing::Values(CameraCase{"PerspectiveAtTheOrigin", false, 60, {0, 0, 0}, {0, 0, 0}},
                      CameraCase{"PerspectiveLookingDownOnTheArena", false, 40, {0, 12, -6}, {60, 0, 0}},
                      CameraCase{"PerspectiveTurnedAndRolled", false, 75, {3, -2, 5}, {-20, 135, 10}},
                      CameraCase{"OrthographicTurned", true, 60, {1, 10, 1}, {90, 30, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CameraTest, TheViewEdgesFollowTheFieldOfViewOrTheSizeAndTheScreenAspect) {
    test::TestWorld test;
    engine::Screen::Reset();
    Camera* camera = test.world().CreateObject("Camera")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);

    // 90 degrees: at depth d the top edge is d up and the right edge d * aspect across.
    camera->fieldOfView = 90.0f;
    const float d = 4.0f;
    // With d = 4 the half height is 4 * tan(45°) = 4 and the half width 4 * 0.5625 = 2.25, so
    // (2.25, 4, 4) lands on the corner pixel (540, 960).
    ExpectNear(camera->WorldToScreenPoint({d * camera->aspect(), d, d}), {540, 960, d}, 1e-3f, "top right");
    ExpectNear(camera->WorldToScreenPoint({-d * camera->aspect(), -d, d}), {0, 0, d}, 1e-3f, "bottom left");

    camera->orthographic = true;
    // The size is half the view's height, so y = 5 is the top edge at whatever depth, here 30.
    camera->orthographicSize = 5.0f;
    ExpectNear(camera->WorldToScreenPoint({0, 5, 30}), {270, 960, 30}, 1e-3f, "orthographic top");
    // Pixel (0, 480) is the middle of the left edge, so the origin sits at x = -5 * 0.5625 =
    // -2.8125.
    const engine::Ray ray = camera->ScreenPointToRay({0, 480});
    ExpectNear(ray.direction, engine::math::Forward, 1e-6f, "orthographic rays are parallel");
    ExpectNear(ray.origin, {-5.0f * camera->aspect(), 0, camera->nearClipPlane}, 1e-4f, "left edge");

    // The same camera must pick up the new aspect: 960 / 540 widens the half width to about 8.89,
    // which maps to pixel 960.
    engine::Screen::SetResolution(960, 540);
    ExpectNear(camera->WorldToScreenPoint({5.0f * 960 / 540, 0, 1}), {960, 270, 1}, 1e-3f,
               "landscape screen");
    engine::Screen::Reset();
}

TEST(CameraTest, TheMainCameraIsTheCameraOfTheObjectTaggedMainCamera) {
    test::TestWorld test;
    EXPECT_EQ(Camera::main(), nullptr);
    engine::SceneObject* untagged = test.world().CreateObject("Other");
    untagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera without the tag is not the main one";
    engine::SceneObject* tagged = test.world().CreateObject("Main");
    // Tagging before adding the camera shows that the tag alone is not enough and that a camera
    // added later is still found.
    tagged->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), nullptr) << "the tagged object has no camera yet";
    Camera* camera = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
}

} // namespace
