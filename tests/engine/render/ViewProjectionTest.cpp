// The GL matrices must put things where the camera's own projection (touches, bars) says they are,
// and the view volume test must keep what can be seen.
#include "engine/render/ViewProjection.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// `lookAlong` need not have unit length; tests that measure distances along it normalise it
// themselves.
struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vec3 cameraAt;
    Vec3 lookAlong;
};

class ViewProjectionTest : public ::testing::TestWithParam<ProjectionCase> {
protected:
    // The view is built last because it is computed from the camera's pose and lens as they stand
    // at that moment. The cast matters: 540 / 960 in integers would be 0.
    void SetUp() override {
        engine::Screen::SetResolution(kWidth, kHeight);
        const ProjectionCase& c = GetParam();
        engine::SceneObject* object = tw->CreateObject("Camera");
        object->transform().setPosition(c.cameraAt);
        object->transform().setRotation(engine::math::LookRotation(c.lookAlong));
        camera = object->AddComponent<engine::Camera>();
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 8.0f;
        camera->fieldOfView = 50.0f;
        view = engine::ViewProjection::Of(*camera, static_cast<float>(kWidth) / kHeight);
    }
    // The resolution is shared by the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { engine::Screen::Reset(); }

    // Pixel from the bottom-left, as the camera gives screen points.
    Vec2 Pixel(const Vec3& world) const {
        // Dividing by w gives -1 to 1 across the picture, which is then scaled to pixels: 0
        // becomes 0.5 * 540 = 270. There is no y flip, since both sides count from the bottom. A
        // point in the plane of a perspective camera has w = 0 and cannot be used.
        const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
        const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
        return (ndc * 0.5f + 0.5f) * Vec2(kWidth, kHeight);
    }

    test::TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::ViewProjection view;
};

TEST_P(ViewProjectionTest, MatchesTheCamerasScreenPoints) {
    // Not all of these are in front: for Sideways, (-4, 1, -1) has depth -1.2 / 1.02, about -1.18,
    // so both projections must also agree behind the camera.
    for (const Vec3& p :
         {Vec3(0.0f), Vec3(3.0f, 0.0f, 2.0f), Vec3(-4.0f, 1.0f, -1.0f), Vec3(2.0f, 2.0f, 6.0f)}) {
        const Vec3 screen = camera->WorldToScreenPoint(p);
        const Vec2 pixel = Pixel(p);
        EXPECT_NEAR(pixel.x, screen.x, 0.05f) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(pixel.y, screen.y, 0.05f) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(view.Depth(p), screen.z, 1e-3f);
    }
}

TEST_P(ViewProjectionTest, SeesWhatIsInTheViewVolumeOnly) {
    // Normalised so that the point is exactly 15 away, the depth used for the right edge below.
    const Vec3 ahead = GetParam().cameraAt + glm::normalize(GetParam().lookAlong) * 15.0f;
    EXPECT_TRUE(view.Sees(ahead, 0.1f));
    EXPECT_FALSE(view.Sees(GetParam().cameraAt - glm::normalize(GetParam().lookAlong) * 5.0f, 1.0f))
        << "behind the camera";
    EXPECT_FALSE(view.Sees(ahead + view.forward * 2000.0f, 1.0f)) << "past the far plane";
    // Just off the right edge of the picture at that depth: a small ball is out, a big one reaches in.
    const Vec3 rightEdge = camera->ScreenToWorldPoint(Vec3(kWidth, kHeight / 2.0f, 15.0f));
    // For the perspective cameras the half width is tan(25°) * 0.5625 = 0.262 per unit of depth,
    // so the side plane leans by about 14.7° and a centre 1 to the right is about 0.97 from it.
    // Radius 0.5 falls short and 1.5 reaches in; for the orthographic camera the distance is
    // simply 1.
    EXPECT_FALSE(view.Sees(rightEdge + view.right * 1.0f, 0.5f));
    EXPECT_TRUE(view.Sees(rightEdge + view.right * 1.0f, 1.5f));
    EXPECT_TRUE(view.Sees(rightEdge - view.right * 0.2f, 0.1f));
}

// StraightDown keeps a small z of 0.001 so that the look direction is not quite parallel to world
// up, where the roll would be undefined.
INSTANTIATE_TEST_SUITE_P(Cameras, ViewProjectionTest,
                         ::testing::Values(ProjectionCase{"FollowView", false, {0, 20, -9}, {0, -20, 9}},
                                           ProjectionCase{"StraightDown", false, {1, 18, 2}, {0, -1, 0.001f}},
                                           ProjectionCase{"Sideways", false, {-3, 2, 0}, {1, 0, 0.2f}},
                                           ProjectionCase{"Orthographic", true, {0, 20, -9}, {0, -20, 9}}),
                         [](const ::testing::TestParamInfo<ProjectionCase>& param) {
                             return param.param.name;
                         });

} // namespace
