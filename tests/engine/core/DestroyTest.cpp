/*
 * Checks when a destroyed object or component really goes: `Destroy` only books the removal, which
 * happens at the end of a frame, after updates and rendering. The tests build objects in a
 * TestWorld, call `Destroy`, step frames and then look at what is left. Probe components write
 * their callbacks to the shared Journal, which shows the order, while a `Ref` that turns false
 * shows that its target is gone. A table of delays covers timed destruction, and the last tests
 * cover the teardown of a world and the render step.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using Lines = std::vector<std::string>;
using test::Journal;
using test::Probe;

class DestroyTest : public ::testing::Test {
protected:
    // The Journal is static, so lines from an earlier test would still be in it.
    void SetUp() override { Journal::Clear(); }
    test::TestWorld tw;
};

// Destroys its target during Update.
class Killer : public engine::Component {
public:
    // A `Ref` turns false when its object goes, so the check in Update also holds if something
    // else destroyed the target first.
    Ref<engine::Object> target;
    void Update() override {
        if (target) {
            gameObject().world().Destroy(target.get());
            target = nullptr;
        }
    }
};

TEST_F(DestroyTest, AnObjectDestroyedInUpdateTakesPartUntilTheEndOfThatFrame) {
    SceneObject* victim = tw->CreateObject("V");
    victim->AddComponent<Probe>();
    tw->CreateObject("K")->AddComponent<Killer>()->target = victim;
    const Ref<SceneObject> ref = victim;
    tw.Step();

    EXPECT_FALSE(ref);
    // V:LateUpdate follows the `Destroy` call made during Update, which shows that the victim
    // stays in the frame until its end.
    EXPECT_EQ(Journal::Only({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Lines{"V:Update", "V:LateUpdate", "V:OnDisable", "V:OnDestroy"}));
    EXPECT_EQ(tw->Find("V"), nullptr);
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentAfterIt) {
    SceneObject* parent = tw->CreateObject("P");
    parent->AddComponent<Probe>();
    SceneObject* child = tw->CreateObject("C", parent);
    child->AddComponent<Probe>();
    SceneObject* grandchild = tw->CreateObject("G", child);
    grandchild->AddComponent<Probe>();
    SceneObject* bystander = tw->CreateObject("B");
    // The raw pointers dangle once the objects are gone; only a `Ref` may be asked afterwards.
    const Ref<SceneObject> childRef = child;
    const Ref<SceneObject> grandchildRef = grandchild;

    tw->Destroy(parent);
    tw.Step();

    // Each object gets both of its callbacks before its child gets any, so a parent's OnDestroy
    // runs while the children still have their own to come.
    EXPECT_EQ(
        Journal::Only({"OnDisable", "OnDestroy"}),
        (Lines{"P:OnDisable", "P:OnDestroy", "C:OnDisable", "C:OnDestroy", "G:OnDisable", "G:OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(tw->Objects().size(), 1u);
    EXPECT_EQ(tw->Objects().front().get(), bystander);
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromALiveParent) {
    SceneObject* parent = tw->CreateObject("P");
    SceneObject* child = tw->CreateObject("C", parent);

    tw->Destroy(child);
    tw.Step();

    // A pointer to the dead child must not stay in the list of the living parent.
    EXPECT_TRUE(parent->transform().children().empty());
    EXPECT_EQ(tw->Objects().size(), 1u);
}

TEST_F(DestroyTest, DestroyingTwiceOrAlongsideItsComponentsIsHarmless) {
    SceneObject* victim = tw->CreateObject("V");
    auto* probe = victim->AddComponent<Probe>();
    tw->Destroy(victim);
    tw->Destroy(victim);
    tw->Destroy(probe);
    // A delayed request after an immediate one must neither put the removal off nor cause a second
    // one.
    tw->Destroy(victim, 0.5f);
    tw->Destroy(nullptr);

    // One second runs well past the 0.5 s delay, so a second removal would have had time to add
    // its lines to the Journal.
    tw.StepSeconds(1.0f);

    EXPECT_EQ(Journal::Count("V:OnDestroy"), 1u);
    EXPECT_EQ(Journal::Count("V:OnDisable"), 1u);
    EXPECT_TRUE(tw->Objects().empty());
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    SceneObject* holder = tw->CreateObject("H");
    auto* probe = holder->AddComponent<Probe>();
    const Ref<Probe> ref = probe;

    tw->Destroy(probe);
    EXPECT_EQ(holder->GetComponent<Probe>(), probe) << "still there until the end of the frame";
    tw.Step();

    EXPECT_FALSE(ref);
    EXPECT_EQ(holder->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Journal::Only({"OnDestroy"}), (Lines{"H:OnDestroy"}));
    Journal::Clear();
    // Another frame with an empty Journal shows that the component was also taken off the update
    // lists and not just off its object.
    tw.Step();
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(DestroyTest, AnObjectThatNeverRanGetsNoOnDestroy) {
    SceneObject* parent = tw->CreateObject("P");
    // The parent is switched off before the child gets its Probe, so the Probe never wakes.
    // OnDestroy is the counterpart of that start and is left out with it; the empty Journal covers
    // Awake as well.
    parent->SetActive(false);
    tw->CreateObject("C", parent)->AddComponent<Probe>();

    tw->Destroy(parent);
    tw.Step();

    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_TRUE(tw->Objects().empty());
}

TEST_F(DestroyTest, OnDestroyMayDestroyAndCreateOtherObjects) {
    class Chain : public engine::Component {
    public:
        Ref<SceneObject> next;
        void OnDestroy() override {
            // Runs while the end-of-frame removal is under way, so the list of due objects grows
            // as it is being worked through.
            gameObject().world().Destroy(next.get());
            gameObject().world().CreateObject("Debris");
        }
    };
    SceneObject* first = tw->CreateObject("First");
    SceneObject* second = tw->CreateObject("Second");
    first->AddComponent<Chain>()->next = second;
    second->AddComponent<Probe>();

    tw->Destroy(first);
    tw.Step();

    EXPECT_EQ(Journal::Only({"OnDestroy"}), (Lines{"Second:OnDestroy"}))
        << "due now, so it goes in this frame";
    // Debris was created during the removal and must survive it. Only First has a Chain, so there
    // is exactly one.
    ASSERT_EQ(tw->Objects().size(), 1u);
    EXPECT_EQ(tw->Objects().front()->name(), "Debris");
}

struct DelayCase {
    const char* label;
    float dt;
    float timeScale;
    float delay;
    int framesUntilGone; // 0: still present after the frames stepped
};

// GoogleTest finds this by argument lookup and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.label;
}

class DestroyDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DestroyDelayTest, GoesAtTheEndOfTheFrameInWhichTheScaledDelayIsDue) {
    const DelayCase c = GetParam();
    test::TestWorld tw(c.dt);
    engine::Time::setTimeScale(c.timeScale);
    tw.Step(3); // start the clock somewhere other than zero
    const Ref<SceneObject> ref = tw->CreateObject("V");
    tw->Destroy(ref.get(), c.delay);

    int gone = 0;
    // Stops at the first frame after which the `Ref` is false. With time frozen it runs through
    // all 120 frames and leaves `gone` at 0.
    for (int frame = 1; frame <= 120 && gone == 0; ++frame) {
        tw.Step();
        if (!ref) {
            gone = frame;
        }
    }

    EXPECT_EQ(gone, c.framesUntilGone);
}

INSTANTIATE_TEST_SUITE_P(Destroy, DestroyDelayTest,
                         ::testing::Values(DelayCase{"NoDelay", 1.0f / 60.0f, 1.0f, 0.0f, 1},
                                           DelayCase{"NegativeMeansNow", 1.0f / 60.0f, 1.0f, -2.0f, 1},
                                           DelayCase{"TenthOfASecond", 1.0f / 60.0f, 1.0f, 0.1f, 6},
                                           DelayCase{"ExactlyTwoFrames", 0.02f, 1.0f, 0.04f, 2},
                                           DelayCase{"BetweenFrames", 0.02f, 1.0f, 0.05f, 3},
                                           DelayCase{"HalfSpeed", 1.0f / 60.0f, 0.5f, 0.1f, 12},
                                           DelayCase{"FrozenTime", 1.0f / 60.0f, 0.0f, 0.1f, 0},
                                           DelayCase{"FrozenTimeNoDelay", 1.0f / 60.0f, 0.0f, 0.0f, 1}),
                         [](const ::testing::TestParamInfo<DelayCase>& p) {
                             return std::string(p.param.label);
                         });

TEST_F(DestroyTest, TemplatesCannotBeDestroyed) {
    SceneObject* prefab = tw->CreateTemplate("Prefab");
    // The request is ignored for a template, which stays available to be copied.
    tw->Destroy(prefab);
    tw.Step();
    EXPECT_EQ(tw->FindTemplate("Prefab"), prefab);
}

TEST(DestroyWorld, TearingDownTheWorldCallsOnDestroyEvenWhenCallbacksCreateObjects) {
    class Spawning : public engine::Component {
    public:
        void OnDestroy() override {
            Journal::Write(gameObject().name() + ":OnDestroy");
            // Enough objects to make the world's list grow while it is torn down.
            for (int i = 0; i < 64; ++i) {
                gameObject().world().CreateObject("Spawned");
            }
        }
    };
    Journal::Clear();
    {
        test::TestWorld tw;
        for (const char* name : {"S0", "S1", "S2"}) {
            tw->CreateObject(name)->AddComponent<Spawning>();
        }
        tw.Step();
    }
    // Read after the closing brace has destroyed the world. The spawned objects carry no
    // component, so they add no lines and create nothing further.
    EXPECT_EQ(Journal::Lines(), (Lines{"S0:OnDestroy", "S1:OnDestroy", "S2:OnDestroy"}));
}

// A view draws in the render step, which comes before the end-of-frame destruction: what goes this
// frame is in this frame's picture, and gone by the next.
TEST(DestroyOrder, TheRenderStepStillSeesWhatTheFrameDestroys) {
    test::TestWorld tw;
    tw->CreateObject("Doomed");
    tw->Destroy(tw->Find("Doomed"));
    std::vector<bool> seen;
    // The address of `seen` serves as the key of the handler. The object is looked up afresh in
    // each render step, because a pointer kept from before would dangle in the second frame.
    tw->OnRender().Add(&seen, [&] { seen.push_back(tw->Find("Doomed") != nullptr); });
    tw.Step(2);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

} // namespace
