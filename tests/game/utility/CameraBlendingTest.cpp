/*
 * Checks how a camera brain chooses among virtual cameras, blends between them and tells listeners
 * through CheckForCameraBlending. The fixture builds the scene in code, with a low camera live and
 * a higher one disabled, and the tests enable, disable or re-rank the second and step the world.
 * View positions are compared with the player's position plus the camera's offset. The start and
 * end events are static, so the fixture adds its listeners when it is built and must remove them
 * when it goes. A last test loads the component from a scene without a brain and expects an error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/utility/CheckForCameraBlending.h"

#include "tests/support/TestWorld.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vec3;

// A main camera with a brain, a player, a follow camera and a wider one for aiming.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        player = tw->CreateObject("Player");
        follow = MakeCamera("Follow", 10, Vec3(0.0f, 14.0f, -8.0f));
        wide = MakeCamera("Wide", 20, Vec3(0.0f, 24.0f, -12.0f));
        // Wide has the higher priority, so left enabled it would be live from the first frame and
        // no test could begin with Follow.
        wide->setEnabled(false);
        engine::SceneObject* rig = tw->CreateObject("Main Camera");
        rig->setTag("MainCamera");
        camera = rig->AddComponent<engine::Camera>();
        brain = rig->AddComponent<engine::CameraBrain>();
        brain->defaultBlend = 1.0f;
        blending = rig->AddComponent<game::CheckForCameraBlending>();
        // The listeners are keyed by this fixture, and that key is what the destructor removes
        // them by.
        game::CheckForCameraBlending::OnCameraBlendStarted.Add(this, [this] { events.push_back("started"); });
        game::CheckForCameraBlending::OnCameraBlendFinished.Add(this,
                                                                [this] { events.push_back("finished"); });
    }
    // The events outlive the fixture, so a listener left behind would write into a destroyed list
    // during the next test. Removing them here comes before the members, and with them the world,
    // are destroyed.
    ~CameraBrainTest() override {
        game::CheckForCameraBlending::OnCameraBlendStarted.Remove(this);
        game::CheckForCameraBlending::OnCameraBlendFinished.Remove(this);
    }

    // Damping is 0 so that the view reaches the target plus offset in the same frame, which lets
    // the tests compare exact positions.
    engine::VirtualCamera* MakeCamera(const char* name, int priority, Vec3 offset) {
        auto* vcam = tw->CreateObject(name)->AddComponent<engine::VirtualCamera>();
        vcam->priority = priority;
        vcam->follow = player;
        vcam->followOffset = offset;
        vcam->damping = 0.0f;
        return vcam;
    }

    Vec3 View() const { return brain->transform().position(); }

    // With frames of 0.1 s and a blend of 1 s, a blend takes 10 frames.
    test::TestWorld tw{0.1f};
    engine::SceneObject* player = nullptr;
    engine::VirtualCamera* follow = nullptr;
    engine::VirtualCamera* wide = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    game::CheckForCameraBlending* blending = nullptr;
    std::vector<std::string> events;
};

// The player at (3, 0, 1) plus the offset (0, 14, -8) gives the view (3, 14, -7). The expected
// direction is the offset reversed: the camera looks at the player.
TEST_F(CameraBrainTest, TheHighestPriorityCameraIsLiveAndFollowsItsTarget) {
    tw.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    EXPECT_FALSE(brain->IsBlending()) << "the first view is a cut";
    test::ExpectVecNear(View(), Vec3(0.0f, 14.0f, -8.0f));
    player->transform().setPosition(Vec3(3.0f, 0.0f, 1.0f));
    tw.Step();
    test::ExpectVecNear(View(), Vec3(3.0f, 14.0f, -7.0f));
    test::ExpectVecNear(camera->transform().forward(), glm::normalize(Vec3(0.0f, -14.0f, 8.0f)));
}

TEST_F(CameraBrainTest, ChangingTheLiveCameraBlendsOverTheSetTimeAndAnnouncesIt) {
    tw.Step();
    wide->Activate();
    tw.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    EXPECT_TRUE(brain->IsBlending());
    const float heightEarly = View().y;
    EXPECT_GT(heightEarly, 14.0f);
    EXPECT_LT(heightEarly, 24.0f);
    // The first frame and these four make 0.5 s of the 1 s blend, so the height is midway between
    // 14 and 24, which is 19.
    tw.Step(4); // half way: the ease is symmetric
    EXPECT_NEAR(View().y, 19.0f, 0.01f);
    tw.Step(6);
    EXPECT_FALSE(brain->IsBlending());
    test::ExpectVecNear(View(), Vec3(0.0f, 24.0f, -12.0f));
    // One more frame before the events are read, so the result does not depend on whether the
    // component notices the end in the same frame as the brain or in the next.
    tw.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));

    // The blend runs in real time: a paused game still settles on the new view.
    engine::Time::setTimeScale(0.0f);
    wide->Deactivate();
    // 1.2 s of real time is longer than the blend, so the view has settled although no scaled time
    // went by. The way back adds a second start and finish, four events in all.
    tw.Step(12);
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    test::ExpectVecNear(View(), Vec3(0.0f, 14.0f, -8.0f));
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheLatestEnabledAndOwnLensesBlend) {
    tw.Step();
    // Now equal to Follow's 10, so priority no longer decides and the camera enabled last wins.
    wide->priority = 10;
    wide->fieldOfView = 40.0f;
    wide->Activate();
    tw.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    tw.Step(10);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    wide->Deactivate();
    // Follow sets no field of view of its own, so the blend ends at the 60 of the camera component
    // and not at the 40 it was last driven to.
    tw.Step(11);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << "back to the camera's own lens";
}

// Rig has a brain beside the component and must load without complaint, so exactly one error is
// expected. The error's path counts from 0, and its reason names the object by its place in the
// scene, Lonely/Watcher.
TEST(CheckForCameraBlendingContent, ABrainOnTheSameObjectIsRequired) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    const std::string scene = R"({"objects": [
        {"name": "Rig", "components": [{"type": "CameraBrain"}, {"type": "CheckForCameraBlending"}]},
        {"name": "Lonely", "children": [{"name": "Watcher", "components": [{"type": "CheckForCameraBlending"}]}]}]})";
    EXPECT_FALSE(loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, scene}}));
    ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
    EXPECT_EQ(loader.errors()[0].path, "/objects/1/children/0/components/0");
    EXPECT_NE(loader.errors()[0].reason.find("Lonely/Watcher"), std::string::npos) << loader.ErrorReport();
}

} // namespace
