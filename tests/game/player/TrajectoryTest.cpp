/*
 * Checks the launch arc by stepping a small world and reading back what the component drew. The
 * fixture builds a player with a child that carries both the line and the arc, plus the shared
 * values and dot template the arc reads. Tests set speed, angle, resolution or the visible flag,
 * step a frame, then compare the line's points with the dots placed on them. The last test uses no
 * fixture: it loads JSON content and checks which settings are refused when left out.
 */
#include "game/player/Trajectory.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vec3;

class TrajectoryTest : public ::testing::Test {
protected:
    TrajectoryTest() {
        // The expected ranges below are worked out with 9.81, and gravity is set through a static
        // call, so each test sets it rather than rely on an earlier value.
        engine::Physics::setGravity(Vec3(0.0f, -9.81f, 0.0f));
        engine::AssetRegistry& assets = tw->assets();
        delta = assets.Create<engine::SharedVariable<float>>("Delta");
        floor = assets.Create<engine::SharedVariable<float>>("Floor");
        radius = assets.Create<engine::SharedVariable<float>>("Radius");
        // With these values dot k has opacity 1 - 0.2k, but not below 0.3.
        delta->SetValue(0.2f);
        floor->SetValue(0.3f);
        radius->SetValue(0.15f);
        auto* material = assets.Create<engine::Material>("Dot");
        material->SetColor("_Tint", engine::Color{1.0f, 0.8f, 0.2f, 1.0f});

        engine::SceneObject* dot = tw->CreateTemplate("Dot");
        dot->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;

        player = tw->CreateObject("Player");
        engine::SceneObject* holder = tw->CreateObject("Arc", player);
        line = holder->AddComponent<engine::LineRenderer>();
        // Local points let the tests compare with plain offsets from the launch point, which is
        // why the first one is expected at zero.
        line->useWorldSpace = false;
        arc = holder->AddComponent<game::Trajectory>();
        arc->deltaTransparencyTrajectory = delta;
        arc->maxTransparencyTrajectory = floor;
        arc->dotRadiusTrajectory = radius;
        arc->dotTemplate = dot;
    }

    // Opacities come back in the order of dotsGO, so index k here is the dot on line point k.
    std::vector<float> DotOpacities() const {
        std::vector<float> opacities;
        for (const auto& dot : arc->dotsGO) {
            opacities.push_back(dot->GetComponent<engine::MeshRenderer>()->material()->GetColor("_Tint").a);
        }
        return opacities;
    }

    // The raw pointers below refer to objects made through this world and its asset registry; the
    // fixture never deletes them.
    test::TestWorld tw;
    engine::SharedVariable<float>* delta = nullptr;
    engine::SharedVariable<float>* floor = nullptr;
    engine::SharedVariable<float>* radius = nullptr;
    engine::SceneObject* player = nullptr;
    engine::LineRenderer* line = nullptr;
    game::Trajectory* arc = nullptr;
};

// Resolution is left at its initial value, which gives 11 points, so index 5 is the exact middle
// and should hold the peak.
TEST_F(TrajectoryTest, ArcReachesTheBallisticRangeAndPeaksInTheMiddle) {
    arc->speed = 10.0f;
    arc->angle = 45.0f;
    arc->isTrajectoryVisible = true;
    tw.Step();
    ASSERT_EQ(line->positionCount(), 11);
    const float range = 100.0f / 9.81f; // 2 v^2 sin cos / g at 45 degrees
    EXPECT_NEAR(range, 10.19f, 0.01f);
    test::ExpectVecNear(line->positions.front(), Vec3(0.0f));
    // The peak is v^2 sin^2 / 2g = 100 * 0.5 / 19.62 = 2.548, written as 2.55, hence the wider
    // tolerance than for the end point.
    test::ExpectVecNear(line->positions[5], Vec3(0.0f, 2.55f, range / 2.0f), 0.01f);
    test::ExpectVecNear(line->positions.back(), Vec3(0.0f, 0.0f, range), 1e-3f);
    for (int i = 1; i < 5; ++i) {
        EXPECT_LT(line->positions[i].y, line->positions[i + 1].y) << "rising to the middle at " << i;
    }
}

TEST_F(TrajectoryTest, DotsFadeToTheFloorAndAreReusedFromFrameToFrame) {
    arc->isTrajectoryVisible = true;
    arc->resolution = 6;
    tw.Step();
    // Resolution 6 gives 7 points and so 7 dots. Dot 3 is at 1 - 0.6 = 0.4; dot 4 would be 0.2 and
    // is held at the floor of 0.3, as are those after it.
    const std::vector<float> expected{1.0f, 0.8f, 0.6f, 0.4f, 0.3f, 0.3f, 0.3f};
    const std::vector<float> opacities = DotOpacities();
    ASSERT_EQ(opacities.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(opacities[k], expected[k], 1e-5f) << "dot " << k;
    }
    const engine::SceneObject* first = arc->dotsGO.front().get();
    EXPECT_EQ(first->transform().parent(), &player->transform()) << "dots hang under the arc's parent";
    test::ExpectVecNear(first->transform().localScale(), Vec3(0.15f));
    // The dot is local to the player and the line point local to the holder; they can be compared
    // because the holder is given no offset from the player.
    test::ExpectVecNear(arc->dotsGO[3]->transform().localPosition(), line->positions[3]);

    tw.Step(3);
    // Three more frames must leave the count at 7; adding a fresh set each frame would give 28.
    EXPECT_EQ(arc->dotsGO.size(), 7u);
    EXPECT_EQ(arc->dotsGO.front().get(), first) << "the same objects every frame";

    // Fewer points: the surplus dots keep their last state.
    arc->resolution = 2;
    // Resolution 2 needs 3 points, leaving 4 of the 7 dots over. The last dot is one of those, and
    // it must still be active.
    tw.Step();
    EXPECT_EQ(arc->dotsGO.size(), 7u);
    EXPECT_TRUE(arc->dotsGO.back()->activeSelf());
}

TEST_F(TrajectoryTest, SwitchingOffPutsTheDotsAwayAndHiddenLeavesThemAsDrawn) {
    arc->ToggleTrajectory(); // before its first frame there is no line to switch
    EXPECT_TRUE(arc->isTrajectoryVisible);
    tw.Step();
    ASSERT_FALSE(arc->dotsGO.empty());

    // The line switches at once, while the dots are checked only after a step, since it is the
    // frame update that puts them away or brings them back.
    arc->ToggleTrajectory();
    EXPECT_FALSE(line->enabled());
    tw.Step();
    for (const auto& dot : arc->dotsGO) {
        EXPECT_FALSE(dot->activeSelf());
    }
    arc->ToggleTrajectory();
    EXPECT_TRUE(line->enabled());
    tw.Step();
    EXPECT_TRUE(arc->dotsGO.front()->activeSelf());

    // With the flag clear nothing changes, even with the line switched off.
    arc->isTrajectoryVisible = false;
    // Same sequence as above, line off and then a step, but with the flag clear the dots must stay
    // active.
    arc->HideTrajectory();
    tw.Step();
    EXPECT_TRUE(arc->dotsGO.front()->activeSelf());
    arc->ShowTrajectory();
    EXPECT_FALSE(line->enabled()) << "show follows the visible flag";
}

TEST_F(TrajectoryTest, LaunchVelocityPointsAlongTheArc) {
    struct Case {
        float angle;
        Vec3 expected;
    };
    const float s30 = std::sin(glm::radians(30.0f));
    const float c30 = std::cos(glm::radians(30.0f));
    // Speed is not set here, so the factor 10 is the component's initial speed. The result has
    // that full length along whatever direction is left: at -20 degrees it is 10 straight down,
    // not 10 * sin 20 = 3.42. At 0 degrees no direction is left, so the vector is zero.
    const Case cases[] = {
        {30.0f, Vec3(0.0f, s30, c30) * 10.0f},
        {-20.0f, Vec3(0.0f, -10.0f, 0.0f)}, // no range: only the vertical part is left
        {0.0f, Vec3(0.0f)},                 // no range and no rise
    };
    for (const Case& c : cases) {
        arc->angle = c.angle;
        test::ExpectVecNear(arc->GetLaunchVelocity(), c.expected, 1e-4f);
    }
}

TEST_F(TrajectoryTest, AMissingLineIsOneErrorNamingTheObject) {
    engine::SceneObject* bare = tw->CreateObject("Bare", player);
    auto* lonely = bare->AddComponent<game::Trajectory>();
    lonely->isTrajectoryVisible = true;
    // The capture starts after the component is added, so the error has to come from the stepping,
    // and five frames must log it once, not five times.
    test::LogCapture log;
    tw.Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Player/Bare"), 1u);
}

// Only the delta setting is supplied and it resolves, so it must not appear among the errors.
TEST(TrajectoryContent, TheDotSettingsAndTemplateAreRequired) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    const std::string assets = R"({"assets": [{"name": "Delta", "type": "FloatVariable", "value": 0.2}]})";
    const std::string scene = R"({"objects": [{"name": "Arc", "components": [
        {"type": "LineRenderer"}, {"type": "Trajectory", "deltaTransparencyTrajectory": "Delta"}]}]})";
    using Kind = engine::ContentLoader::DocumentKind;
    EXPECT_FALSE(
        loader.LoadDocuments({{"assets/a.json", Kind::Assets, assets}, {"scene.json", Kind::Scene, scene}}));
    std::vector<std::string> paths;
    for (const engine::ContentError& e : loader.errors()) {
        paths.push_back(e.path);
    }
    // The loader goes on after the first error, and the comparison also fixes the order of the
    // three. Index 1 in the paths is the Trajectory, which follows the LineRenderer.
    EXPECT_EQ(paths, (std::vector<std::string>{"/objects/0/components/1/maxTransparencyTrajectory",
                                               "/objects/0/components/1/dotRadiusTrajectory",
                                               "/objects/0/components/1/dotTemplate"}));
}

} // namespace
