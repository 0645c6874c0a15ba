// The aim arrow: where its pivot sits, which way it turns, how far it stretches and its tint.
#include "game/player/AimShotVisual.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/EventChannel.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include "tests/game/player/PickupFixture.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
const Vec3 kPlayerAt{2.0f, 0.5f, 3.0f};
// The pivot's place relative to the player, so it starts at (2, 0.7, 4) in the world.
const Vec3 kOffset{0.0f, 0.2f, 1.0f};

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected) {
    // Positions and directions pass through float rotations, so they are compared by distance
    // instead of exactly.
    if (glm::distance(actual, expected) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
    // The differences of all four channels are added up, alpha included, so several small errors
    // can't hide behind one another.
    const float error = std::abs(actual.r - expected.r) + std::abs(actual.g - expected.g) +
                        std::abs(actual.b - expected.b) + std::abs(actual.a - expected.a);
    if (error < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ")";
}

// The player with the arrow's objects as the scene holds them: the visual on a child at the
// player, the pivot with the meshes under it, all three meshes sharing one material with another
// renderer elsewhere.
class AimShotVisualTest : public PickupFixture {
protected:
    // The order matters: the visual is created staged, gets all its references, and only then is
    // activated, so its start finds every field set. The closing step runs the first frame, after
    // which the pivot is out of the player's tree.
    AimShotVisualTest() {
        player = MakePlayer(kPlayerAt);
        engine::SceneObject& root = player->gameObject();
        shared = world().assets().Create<engine::Material>("AimMaterial");
        // White does not occur in the gradient below, so a tint that reached the shared material
        // would be noticed.
        shared->SetColor("_Tint", kWhite);
        onStart = world().assets().Create<engine::EventChannel<>>("OnStartGameplay");

        pivot = world().CreateObject("AimPivot", &root);
        pivot->transform().setLocalPosition(kOffset);
        shot = world().CreateObject("AimShot", pivot);
        arrow = Renderer<engine::MeshRenderer>("Arrow");
        circle = Renderer<engine::MeshRenderer>("Circle");
        stretched = Renderer<engine::SkinnedMeshRenderer>("StretchedArrow");
        joint = world().CreateObject("Joint", &stretched->gameObject());
        // Uses the shared material but is unknown to the visual, so it shows whether tinting
        // spreads to other objects.
        other = world().CreateObject("Elsewhere")->AddComponent<engine::MeshRenderer>();
        other->sharedMaterial = shared;

        engine::SceneObject* object = world().CreateStaged("AimVisual", &root);
        visual = object->AddComponent<AimShotVisual>();
        visual->playerController = player;
        visual->aimShot = shot;
        visual->Arrow = arrow;
        visual->Circle = circle;
        visual->StretchedArrow = stretched;
        visual->aimPivot = pivot;
        visual->stretchedJoint = joint;
        visual->OnStartGameplay = onStart;
        // Red at no pull and green at full pull make expected tints easy to work out: a quarter
        // gives (0.75, 0.25, 0).
        visual->forceGradient = engine::Gradient({{0.0f, kRed}, {1.0f, kGreen}});
        world().Activate(*object);
        Step(); // the first frame
    }

    // Places the mesh under shot, so switching that one object off hides all three. shot therefore
    // has to exist before the first call.
    template <class R> R* Renderer(const std::string& name) {
        auto* renderer = world().CreateObject(name, shot)->AddComponent<R>();
        renderer->sharedMaterial = shared;
        return renderer;
    }

    Vec3 PivotAt() const { return pivot->transform().position(); }
    // The stretch is read from the joint's local z, the value the visual moves to lengthen the
    // arrow.
    float Stretch() const { return joint->transform().localPosition().z; }
    std::vector<Color> Tints() const {
        std::vector<Color> tints;
        // The cast gives the braced list a single element type; with two pointer types it could
        // not be deduced.
        for (engine::MeshRenderer* r : {arrow, circle, static_cast<engine::MeshRenderer*>(stretched)}) {
            // Reads the material in use on the renderer, because sharedMaterial would lead back to
            // the untinted common one.
            tints.push_back(r->currentMaterial()->GetColor("_Tint"));
        }
        return tints;
    }

    TestPlayer* player = nullptr;
    engine::Material* shared = nullptr;
    engine::EventChannel<>* onStart = nullptr;
    engine::SceneObject* pivot = nullptr;
    engine::SceneObject* shot = nullptr;
    engine::SceneObject* joint = nullptr;
    engine::MeshRenderer* arrow = nullptr;
    engine::MeshRenderer* circle = nullptr;
    engine::SkinnedMeshRenderer* stretched = nullptr;
    // Not part of the arrow; its material has to stay the shared one.
    engine::MeshRenderer* other = nullptr;
    AimShotVisual* visual = nullptr;
};

TEST_F(AimShotVisualTest, ThePivotLeavesThePlayerAndFollowsItOnlyWhileShown) {
    EXPECT_EQ(pivot->transform().parent(), nullptr);
    EXPECT_EQ(visual->AimPivot(), &pivot->transform());
    EXPECT_TRUE(Near(PivotAt(), kPlayerAt + kOffset)) << "detached in place";

    onStart->Raise(); // gameplay starts: hidden
    EXPECT_FALSE(shot->activeSelf());
    // The player moves while the arrow is hidden, so a pivot that kept following would be caught
    // by the next check.
    player->transform().setPosition({5, 0, 5});
    Step();
    EXPECT_TRUE(Near(PivotAt(), kPlayerAt + kOffset)) << "a hidden arrow stays behind";

    visual->UpdateVisual({5, 0, 9}); // the first aim frame shows it at the player
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_TRUE(Near(PivotAt(), Vec3(5, 0, 5) + kOffset));
    player->transform().setPosition({6, 0, 5});
    player->transform().setRotation(engine::math::FromEulerDegrees({0, 90, 0}));
    // Taken after the player has turned and before the step, so a change could only come from the
    // visual's own frame. An offset turning with the player would put the pivot near (7, 0.2, 5)
    // instead of (6, 0.2, 6).
    const engine::Quat turned = pivot->transform().rotation();
    Step();
    EXPECT_TRUE(Near(PivotAt(), Vec3(6, 0, 5) + kOffset)) << "the offset does not turn with the player";
    EXPECT_EQ(pivot->transform().rotation(), turned);

    visual->SetAimShotEnabled(false); // release
    EXPECT_FALSE(shot->activeSelf());
    player->transform().setPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(Near(PivotAt(), Vec3(6, 0, 5) + kOffset));
    // No step follows: showing the arrow has to move the pivot at once, or it would appear for a
    // frame at the place of the previous aim. The player is at the origin, so the pivot sits at
    // the bare offset.
    visual->SetAimShotEnabled(true); // a new aim
    EXPECT_TRUE(Near(PivotAt(), kOffset));
}

struct DirectionCase {
    Vec3 hit;
    // The expected unit direction with height left out. For the hit (-1, 0, -1) the way from (2,
    // 3) in x and z is (-3, -4), of length 5, which gives (-0.6, 0, -0.8).
    Vec3 forward;
};

TEST_F(AimShotVisualTest, ThePivotTurnsAlongTheHorizontalLineFromTheVisualToTheAimPoint) {
    // The visual sits at height 0.5 and the aim point at 0: the arrow still lies flat.
    const DirectionCase cases[] = {
        {{2, 0, 8}, {0, 0, 1}},
        {{7, 0, 3}, {1, 0, 0}},
        {{-1, 0, -1}, {-0.6f, 0, -0.8f}},
    };
    for (const DirectionCase& c : cases) {
        visual->UpdateVisual(c.hit);
        EXPECT_TRUE(Near(pivot->transform().forward(), c.forward)) << "toward " << c.hit.x << ", " << c.hit.z;
        // The up axis catches a tilt toward the lower aim point as well as a roll about the
        // arrow's own direction.
        EXPECT_TRUE(Near(pivot->transform().up(), engine::math::Up));
    }
}

struct PullCase {
    const char* name;
    float force;
    float maxSlingForce;
    // Expected local z of the joint. It runs evenly from -0.5 at no pull to 1.5 at full pull: a
    // force of 1.5 out of 3 is half, so -0.5 + 0.5 * 2 = 0.5.
    float stretch;
    Color tint;
};

TEST_F(AimShotVisualTest, StretchAndTintFollowThePullOnThisVisualsOwnMaterials) {
    // A force of 4 with a maximum of 3 counts as a full pull and gives the same end values. A
    // maximum of 0 must read as no pull, since 0 divided by 0 would put a NaN into the joint's
    // position and the tint.
    const PullCase cases[] = {
        {"half pull", 1.5f, 3.0f, 0.5f, {0.5f, 0.5f, 0, 1}},
        {"no pull", 0.0f, 3.0f, -0.5f, kRed},
        {"a quarter", 0.75f, 3.0f, 0.0f, {0.75f, 0.25f, 0, 1}},
        {"over the maximum", 4.0f, 3.0f, 1.5f, kGreen},
        {"a maximum of 0 with no pull", 0.0f, 0.0f, -0.5f, kRed},
    };
    for (const PullCase& c : cases) {
        player->force = c.force;
        player->maxSlingForce = c.maxSlingForce;
        // The aim point stays the same in each row, so only the pull can change the result.
        visual->UpdateVisual({2, 0, 8});
        EXPECT_TRUE(Near(joint->transform().localPosition(), Vec3(0, 0, c.stretch))) << c.name;
        for (const Color& tint : Tints()) {
            EXPECT_TRUE(Near(tint, c.tint)) << c.name;
        }
    }
    EXPECT_EQ(shared->GetColor("_Tint"), kWhite) << "the shared material was tinted";
    // Compares pointers: the outside renderer must still hold the shared material itself, not a
    // copy of it.
    EXPECT_EQ(other->currentMaterial(), shared);
}

TEST_F(AimShotVisualTest, AnAimPointOnTheVisualShowsTheArrowButChangesNothingElse) {
    player->force = 1.5f;
    visual->UpdateVisual({2, 0, 8});
    const engine::Quat rotation = pivot->transform().rotation();
    // Hidden first, so that the later check proves the update showed the arrow again.
    visual->SetAimShotEnabled(false);

    player->force = 3.0f;
    // Same x and z as the visual and only the height differs, so the horizontal line has no length
    // and gives no direction to turn to.
    visual->UpdateVisual({kPlayerAt.x, 0, kPlayerAt.z});
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(pivot->transform().rotation(), rotation);
    // The force was doubled in between, so an update that went on would have moved the joint to
    // 1.5 and turned the tint green. The old values show that it stopped after showing the arrow.
    EXPECT_FLOAT_EQ(Stretch(), 0.5f);
    EXPECT_TRUE(Near(Tints().front(), {0.5f, 0.5f, 0, 1}));
}

TEST_F(AimShotVisualTest, EachAimFrameDrawsAShortBlueLineUpFromTheAimPointInTheDevelopmentView) {
    // The switch belongs to the whole program, not to this world, so the test turns it off again
    // at its end.
    engine::DebugDraw::SetEnabled(true);
    visual->UpdateVisual({4, 0, 4});
    // Kept as a copy, so the checks below don't depend on what later frames do to the list.
    const std::vector<engine::DebugLine> lines = engine::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, Vec3(4, 0, 4));
    EXPECT_EQ(lines[0].to, Vec3(4, 1, 4));
    EXPECT_EQ(lines[0].color, (Color{0, 0, 1, 1}));
    Step(15); // a quarter second
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
    engine::DebugDraw::SetEnabled(false);
}

// The pivot the visual took out of the player's tree goes with it (else every level built again
// would leave one behind), and the channel no longer reaches it.
TEST_F(AimShotVisualTest, DestructionLeavesTheStartOfGameplayChannelAndTakesTheDetachedPivot) {
    // These references turn empty when their object is destroyed, while the fixture's raw pointers
    // would be left dangling and could not be tested.
    const engine::Ref<engine::SceneObject> detachedPivot = pivot;
    const engine::Ref<engine::SceneObject> detachedShot = shot;
    ASSERT_EQ(pivot->transform().parent(), nullptr) << "the visual's start detaches the pivot";
    // The visual is the only listener, so a count of 0 afterwards means that it has left.
    EXPECT_EQ(onStart->ListenerCount(), 1u);
    world().Destroy(&visual->gameObject());
    // A destroyed object goes at the end of a frame, so a step is needed before the checks.
    Step();
    EXPECT_EQ(onStart->ListenerCount(), 0u);
    EXPECT_FALSE(detachedPivot);
    EXPECT_FALSE(detachedShot);
    EXPECT_NE(world().Find("Elsewhere"), nullptr) << "what the visual does not own stays";
    onStart->Raise(); // nothing gone is reached
}

} // namespace
} // namespace game::testing
