// Trigger contacts: when enter, stay and exit come, in which order, to whom, and what ends them.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using Lines = std::vector<std::string>;
using physics_test::ContactRecorder;
using test::Journal;

// Fixture whose movers and zones carry a ContactRecorder, so each call they get becomes a journal
// line in the form receiver, call, other, as in "Zone:TriggerEnter:Mover". Tests compare whole
// lists of these lines, which makes a missing, extra or misplaced call a failure. An object
// without a recorder never appears as the receiver, though it can still be named as the other
// side.
class TriggerTest : public ::testing::Test {
protected:
    // The journal is reached through static calls and not through the world, so lines written by
    // an earlier test would otherwise still be in it.
    void SetUp() override { Journal::Clear(); }

    // A recorded trigger ball of radius 1.
    engine::SphereCollider* Zone(const std::string& name, const Vec3& at, int layer = 0) {
        engine::SphereCollider* zone = physics_test::Sphere(tw.world(), name, at, 1.0f, true, layer);
        zone->gameObject().AddComponent<ContactRecorder>();
        return zone;
    }

    // A recorded solid ball of radius 0.5 that follows its transform.
    engine::SphereCollider* Mover(const std::string& name, const Vec3& at, int layer = 0) {
        engine::SphereCollider* mover = physics_test::Sphere(tw.world(), name, at, 0.5f, false, layer);
        mover->gameObject().AddComponent<ContactRecorder>();
        return mover;
    }

    // The calls made during the next frame (one fixed step).
    Lines StepAndTake() {
        // Clearing first drops what earlier setup steps wrote, so the result holds the lines of
        // this one frame.
        Journal::Clear();
        tw.Step();
        return Journal::Lines();
    }

    // A member of the fixture, so every test builds its own world and no collider carries over to
    // the next test.
    test::TestWorld tw{0.02f};
};

TEST_F(TriggerTest, AnObjectMovedThroughAZoneEntersStaysAndExitsOnTheStepsItOverlaps) {
    Zone("Zone", {0, 0, 0});
    engine::SphereCollider* mover = Mover("Mover", {-3, 0, 0});
    // Overlap while the centres are less than 1.5 apart.
    const struct {
        // The rows run in order on one world, and each relies on the contact state the row before
        // it left. The limit of 1.5 is the sum of the radii, 1 + 0.5: at -1.4 the pair starts to
        // touch, at 1.6 it no longer does. The move from -0.5 to 1.4 passes the centre but
        // overlaps at both ends, so it is a stay and not an exit with a new enter.
        float x;
        Lines calls;
    } steps[] = {
        {-2.0f, {}},
        {-1.4f, {"Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone"}},
        {-0.5f, {"Zone:TriggerStay:Mover", "Mover:TriggerStay:Zone"}},
        {1.4f, {"Zone:TriggerStay:Mover", "Mover:TriggerStay:Zone"}},
        {1.6f, {"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}},
        {2.0f, {}},
    };
    for (const auto& step : steps) {
        mover->transform().setPosition({step.x, 0, 0});
        EXPECT_EQ(StepAndTake(), step.calls) << "mover at x = " << step.x;
    }
}

TEST_F(TriggerTest, AMoveMadeInUpdateIsSeenByTheNextFrameStep) {
    class Walker : public engine::Component {
    public:
        // One unit per frame from x = -3. Contact needs a distance below 1.5, so -3 and -2 are
        // misses and -1 is the first hit. If Update ran ahead of the fixed step, the enter would
        // come one frame sooner.
        void Update() override { transform().setPosition(transform().position() + Vec3(1, 0, 0)); }
    };
    Zone("Zone", {0, 0, 0});
    engine::SphereCollider* mover = Mover("Mover", {-3, 0, 0});
    mover->gameObject().AddComponent<Walker>();

    EXPECT_EQ(StepAndTake(), Lines{}); // the step saw x = -3, Update moved to -2
    EXPECT_EQ(StepAndTake(), Lines{}); // saw -2
    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone"})); // saw -1
}

// One way of ending an established contact. The action runs between two frames, and sameFrame
// lists the lines of the frame right after it.
struct LeaveCase {
    const char* name;
    std::function<void(engine::World&, engine::SphereCollider& zone, engine::SphereCollider& mover)> leave;
    Lines sameFrame;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const LeaveCase& c) {
    return os << c.name;
}

// TriggerTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, AColliderThatLeavesTheWorldEndsItsContactsWithAnExit) {
    const LeaveCase& c = GetParam();
    engine::SphereCollider* zone = Zone("Zone", {0, 0, 0});
    engine::SphereCollider* mover = Mover("Mover", {0.5f, 0, 0});
    // The centres are 0.5 apart, so the first step enters and the second stays. Both calls are
    // over before the contact is ended, and StepAndTake clears their lines.
    tw.Step(2);

    c.leave(tw.world(), *zone, *mover);

    EXPECT_EQ(StepAndTake(), c.sameFrame);
    // The exit must not be repeated a frame later, and the physics world must hold no pair that
    // still counts as touching.
    EXPECT_EQ(StepAndTake(), Lines{});
    EXPECT_EQ(tw->GetService<engine::PhysicsWorld>().touchingCount(), 0u);
}

// The cases differ in who is still able to hear the exit and in when it comes. Disabling a
// collider or changing layers leaves both recorders active, so both sides report. Switching off or
// destroying the mover's object silences its recorder, and the zone alone reports.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{
            "MoverColliderDisabled",
            [](engine::World&, engine::SphereCollider&, engine::SphereCollider& m) { m.setEnabled(false); },
            {"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}},
        LeaveCase{
            "ZoneColliderDisabled",
            [](engine::World&, engine::SphereCollider& z, engine::SphereCollider&) { z.setEnabled(false); },
            {"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}},
        // The mover's own components are off with their object.
        LeaveCase{"MoverDeactivated",
                  [](engine::World&, engine::SphereCollider&, engine::SphereCollider& m) {
                      m.gameObject().SetActive(false);
                  },
                  {"Zone:TriggerExit:Mover"}},
        // Still there during the step; the exit comes as it is torn down at the end of the frame.
        LeaveCase{"MoverDestroyed",
                  [](engine::World& w, engine::SphereCollider&, engine::SphereCollider& m) {
                      // Destroy takes effect at the end of the frame, so the step still finds the
                      // pair and sends a stay to both sides before the exit. In the next case just
                      // the collider is destroyed: the object and its recorder live on, which is
                      // why the mover hears that exit too.
                      w.Destroy(&m.gameObject());
                  },
                  {"Zone:TriggerStay:Mover", "Mover:TriggerStay:Zone", "Zone:TriggerExit:Mover"}},
        LeaveCase{"MoverColliderDestroyed",
                  [](engine::World& w, engine::SphereCollider&, engine::SphereCollider& m) { w.Destroy(&m); },
                  {"Zone:TriggerStay:Mover", "Mover:TriggerStay:Zone", "Zone:TriggerExit:Mover",
                   "Mover:TriggerExit:Zone"}},
        LeaveCase{"LayersStopMeeting",
                  [](engine::World&, engine::SphereCollider&, engine::SphereCollider& m) {
                      // The zone stays on the default layer 0, so the pair becomes 0 and 7, which
                      // the next call makes ignored. The balls still overlap, so the exit here
                      // comes from the layer rule and not from distance.
                      m.gameObject().setLayer(7);
                      engine::Physics::IgnoreLayerCollision(0, 7);
                  },
                  {"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, ReenablingAColliderInsideAZoneEntersAgain) {
    Zone("Zone", {0, 0, 0});
    engine::SphereCollider* mover = Mover("Mover", {0, 0, 0});
    tw.Step();

    // No step runs between the two calls, so the collider is enabled again by the time physics
    // looks. The old contact is ended all the same and a new one begins: exits and enters come in
    // one step where an untouched collider would get a stay.
    mover->setEnabled(false);
    mover->setEnabled(true);

    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone",
                                    "Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone"}));
}

TEST_F(TriggerTest, CallsComeExitsOfLeaversFirstThenPairsInRegistrationOrder) {
    // Registered in this order; the names show that the order is not by name.
    engine::SphereCollider* c = Mover("C", {0, 0, 0});
    engine::SphereCollider* a = Mover("A", {0.2f, 0, 0});
    engine::SphereCollider* b = Mover("B", {-0.2f, 0, 0});
    Zone("Zone", {0, 0, 0});

    // The three movers overlap one another too, but solid balls without a dynamic body make no
    // contacts, so each line involves the zone. Within a pair the collider registered earlier is
    // called first, which puts the movers ahead of the zone here.
    EXPECT_EQ(StepAndTake(), (Lines{"C:TriggerEnter:Zone", "Zone:TriggerEnter:C", "A:TriggerEnter:Zone",
                                    "Zone:TriggerEnter:A", "B:TriggerEnter:Zone", "Zone:TriggerEnter:B"}));

    // B leaves by being disabled, C by moving 5 away, beyond the reach of 1.5. B's exit comes
    // first although C was registered earlier, because leavers are handled ahead of the pairs; C's
    // exit and A's stay then follow in registration order.
    b->setEnabled(false);
    c->transform().setPosition({5, 0, 0});
    (void)a;
    EXPECT_EQ(StepAndTake(), (Lines{"B:TriggerExit:Zone", "Zone:TriggerExit:B", "C:TriggerExit:Zone",
                                    "Zone:TriggerExit:C", "A:TriggerStay:Zone", "Zone:TriggerStay:A"}));
}

// Switches a collider off from inside a contact call, as a dying target does.
class SwitchOff : public engine::Component {
public:
    engine::Collider* target = nullptr; // none: the collider that entered
    // The journal line is written after the collider is off, so its place in the list shows which
    // calls were still made afterwards.
    void OnTriggerEnter(engine::Collider& other) override {
        engine::Collider* victim = target != nullptr ? target : &other;
        victim->setEnabled(false);
        Journal::Write(gameObject().name() + ":SwitchedOff:" + victim->gameObject().name());
    }
};

TEST_F(TriggerTest, ACallInProgressReachesBothSidesAndTheExitFollowsInTheSameStep) {
    engine::SphereCollider* zone = Zone("Zone", {0, 0, 0});
    // Added after the zone's recorder, and the expected list has the recorder's enter line ahead
    // of the switch-off line. Each mover still hears its own enter after it has been disabled,
    // because the pair's call is already in progress. Both exits wait until the enters of all
    // pairs are done.
    zone->gameObject().AddComponent<SwitchOff>();
    Mover("M1", {0.3f, 0, 0});
    Mover("M2", {-0.3f, 0, 0});

    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerEnter:M1", "Zone:SwitchedOff:M1", "M1:TriggerEnter:Zone",
                                    "Zone:TriggerEnter:M2", "Zone:SwitchedOff:M2", "M2:TriggerEnter:Zone",
                                    "Zone:TriggerExit:M1", "M1:TriggerExit:Zone", "Zone:TriggerExit:M2",
                                    "M2:TriggerExit:Zone"}));
    EXPECT_EQ(StepAndTake(), Lines{});
}

TEST_F(TriggerTest, APairNotYetAnnouncedWhenItsColliderGoesOffIsDroppedWithoutAnExit) {
    Zone("Zone", {0, 0, 0});
    engine::SphereCollider* first = Mover("M1", {0.3f, 0, 0});
    engine::SphereCollider* second = Mover("M2", {-0.3f, 0, 0});
    // The pair with M1 is announced before the pair with M2, so M2 goes off while its own enter is
    // still pending. That enter is dropped, and with no enter there is no exit either. The next
    // frame shows a stay for M1 alone.
    first->gameObject().AddComponent<SwitchOff>()->target = second;

    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerEnter:M1", "M1:TriggerEnter:Zone", "M1:SwitchedOff:M2"}));
    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerStay:M1", "M1:TriggerStay:Zone"}));
}

TEST_F(TriggerTest, ADestroyRequestedDuringTheCallsLetsTheStepFinishAndExitsAtTheEndOfTheFrame) {
    class Destroyer : public engine::Component {
    public:
        void OnTriggerEnter(engine::Collider& other) override {
            // The request is made in the middle of the enter calls, yet M1 still gets its own
            // enter, since the object lives until the end of the frame. By the time of the exit
            // its recorder is no longer called, so the zone alone reports it, and the name can no
            // longer be found.
            gameObject().world().Destroy(&other.gameObject());
        }
    };
    engine::SphereCollider* zone = Zone("Zone", {0, 0, 0});
    zone->gameObject().AddComponent<Destroyer>();
    Mover("M1", {0.3f, 0, 0});

    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerEnter:M1", "M1:TriggerEnter:Zone", "Zone:TriggerExit:M1"}));
    EXPECT_EQ(tw->Find("M1"), nullptr);
    EXPECT_EQ(StepAndTake(), Lines{});
}

TEST_F(TriggerTest, ACollierOnAChildReportsToItsObjectAndToItsRigidbodyObject) {
    Zone("Zone", {0, 0, 0});
    SceneObject* player = tw->CreateObject("Player");
    player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    player->AddComponent<ContactRecorder>();
    engine::SphereCollider* hitbox =
        physics_test::Sphere(tw.world(), "Hitbox", {0.5f, 0, 0}, 0.5f, false, 0, player);
    hitbox->gameObject().AddComponent<ContactRecorder>();
    // Colliders of one body never meet each other.
    physics_test::Sphere(tw.world(), "Range", {0, 0, 0}, 3.0f, true, 0, player);

    // The hitbox has no Rigidbody of its own and resolves to the one on its parent. That link is
    // what brings the player a call for contacts of its children's colliders.
    EXPECT_EQ(hitbox->attachedRigidbody(), player->GetComponent<engine::Rigidbody>());
    // The player hears one enter for each of its two colliders that touch the zone. Range has no
    // recorder, so it shows up only as the other side. Hitbox lies within Range's radius of 3, yet
    // no line pairs them.
    EXPECT_EQ(StepAndTake(),
              (Lines{"Zone:TriggerEnter:Hitbox", "Hitbox:TriggerEnter:Zone", "Player:TriggerEnter:Zone",
                     "Zone:TriggerEnter:Range", "Player:TriggerEnter:Zone"}));
}

TEST_F(TriggerTest, TwoCollidersOfOneObjectWithoutABodyNeverMeet) {
    engine::SphereCollider* body = Mover("Player", {0, 0, 0});
    // A trigger of radius 3 around a solid ball of 0.5 on the same object: they overlap fully, and
    // with no Rigidbody present the shared object alone must keep them apart.
    auto* range = body->gameObject().AddComponent<engine::SphereCollider>();
    range->setRadius(3.0f);
    range->isTrigger = true;

    EXPECT_EQ(StepAndTake(), Lines{});
}

TEST_F(TriggerTest, AColliderOnAChildFollowsItsParentsTransform) {
    Zone("Zone", {10, 0, 0});
    SceneObject* parent = tw->CreateObject("Parent");
    engine::SphereCollider* child =
        physics_test::Sphere(tw.world(), "Child", {0, 0, 0}, 0.5f, false, 0, parent);
    // The child starts at x = 1, 9 away from the zone, and the step lets physics settle on that
    // position. Later only the parent moves, so the enter proves that the child's position is
    // taken through its parent. The child has no recorder, hence the single line.
    child->transform().setLocalPosition({1, 0, 0});
    tw.Step();

    parent->transform().setPosition({9, 0, 0}); // the child now sits at x = 10

    EXPECT_EQ(StepAndTake(), (Lines{"Zone:TriggerEnter:Child"}));
}

TEST_F(TriggerTest, SolidCollidersWithoutADynamicBodyMakeNoContacts) {
    physics_test::Box(tw.world(), "Floor", {0, 0, 0}, {10, 1, 10})
        ->gameObject()
        .AddComponent<ContactRecorder>();
    physics_test::Box(tw.world(), "Wall", {0, 1, 0}, {1, 3, 1})->gameObject().AddComponent<ContactRecorder>();
    // Floor, wall and ball are placed so that both the wall and the ball touch the floor, and each
    // has a recorder, so any call would show. A kinematic body does not count as dynamic and
    // changes nothing.
    engine::SphereCollider* kinematic = Mover("Kinematic", {0, 0.5f, 3});
    kinematic->gameObject().AddComponent<engine::Rigidbody>()->setIsKinematic(true);

    EXPECT_EQ(StepAndTake(), Lines{});
}

// The ignored pairs are applied before the colliders are made; meets says whether the zone and
// mover layers should still touch afterwards.
struct LayerCase {
    const char* name;
    int zoneLayer;
    int moverLayer;
    std::vector<std::pair<int, int>> ignored;
    bool meets;
};

std::ostream& operator<<(std::ostream& os, const LayerCase& c) {
    return os << c.name;
}

class LayerMatrixTest : public TriggerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairsMakeNoContacts) {
    const LayerCase& c = GetParam();
    for (const auto& [a, b] : c.ignored) {
        engine::Physics::IgnoreLayerCollision(a, b);
    }
    Zone("Zone", {0, 0, 0}, c.zoneLayer);
    Mover("Mover", {0, 0, 0}, c.moverLayer);

    const Lines expected = c.meets ? Lines{"Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone"} : Lines{};
    EXPECT_EQ(StepAndTake(), expected);
    // Asked in both argument orders, because ignoring a pair must hold whichever layer is named
    // first.
    EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(c.zoneLayer, c.moverLayer), !c.meets);
    EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(c.moverLayer, c.zoneLayer), !c.meets);
    // The matrix is for contacts only: queries go by their own mask.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 2u);
    // The mask has the mover's layer bit alone. With layers 6 and 7 the query finds just the
    // mover; with both on 6, or both on 8, it finds the two of them, even where that pair is
    // ignored for contacts.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, engine::LayerBit(c.moverLayer)).size(),
              c.zoneLayer == c.moverLayer ? 2u : 1u);
}

// The cases cover both orders of an ignored pair, a layer ignored against itself, and 31, the top
// layer number, given in reverse order to the colliders.
INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(LayerCase{"EverythingMeetsByDefault", 6, 7, {}, true},
                                           LayerCase{"IgnoredPair", 6, 7, {{6, 7}}, false},
                                           LayerCase{"IgnoredBothWays", 7, 6, {{6, 7}}, false},
                                           LayerCase{"OtherPairUntouched", 6, 6, {{6, 7}}, true},
                                           LayerCase{"LayerWithItself", 8, 8, {{8, 8}}, false},
                                           LayerCase{"HighestLayer", 31, 0, {{0, 31}}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
