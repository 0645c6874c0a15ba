/*
 * Checks the order in which a World calls component hooks, by stepping a TestWorld and comparing
 * what Probe components wrote to a shared Journal. Awake, OnEnable and OnDisable are expected at
 * once, inside the call that changes the state, while Start and the update phases wait for Step.
 * The Journal outlives a single test, so it is cleared before each LifecycleTest and again where
 * earlier lines would blur the next check. Counting components take its place where the number of
 * calls matters more than their order.
 */
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using Lines = std::vector<std::string>;
using test::Journal;
using test::Probe;

// Marks the routine phase of each frame in the journal.
class Ticker : public engine::Component {
public:
    void Start() override { StartRoutine(Tick()); }

private:
    // The part before the first co_await runs inside Start, so nothing is written in that frame;
    // from the next frame on there is one line per frame.
    engine::Routine Tick() {
        for (;;) {
            co_await engine::NextFrame{};
            Journal::Write(gameObject().name() + ":Routine");
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal::Clear(); }
    // 0.02 s is also the length of a fixed step, so each frame holds exactly one FixedUpdate and
    // the expected lists can name it once.
    test::TestWorld tw{0.02f};
};

TEST_F(LifecycleTest, AddComponentRunsAwakeThenOnEnableAndStartWaitsForTheFirstFrame) {
    engine::SceneObject* a = tw->CreateObject("A");
    a->AddComponent<Probe>();
    EXPECT_EQ(Journal::Lines(), (Lines{"A:Awake", "A:OnEnable"}));

    Journal::Clear();
    tw.Step();
    EXPECT_EQ(Journal::Lines(), (Lines{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, EachPhaseRunsOverEveryComponentBeforeTheNext) {
    tw->CreateObject("A")->AddComponent<Probe>();
    tw->CreateObject("B")->AddComponent<Probe>();
    for (const char* name : {"A", "B"}) {
        tw->Find(name)->AddComponent<Ticker>();
    }
    // This frame runs Start and brings each Ticker to its first wait; the routine lines begin only
    // in the frame after it.
    tw.Step();
    Journal::Clear();

    tw.Step();

    EXPECT_EQ(Journal::Lines(), (Lines{"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:Routine",
                                       "B:Routine", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    // Creates its object once, in the middle of the Update phase, where a newcomer could be picked
    // up by the rest of the same frame.
    class Spawner : public engine::Component {
    public:
        void Update() override {
            if (!_done) {
                _done = true;
                world().CreateObject("Late")->AddComponent<Probe>();
            }
        }
        engine::World& world() const { return gameObject().world(); }

    private:
        bool _done = false;
    };
    tw->CreateObject("S")->AddComponent<Spawner>();

    tw.Step();
    // Both lines come from inside AddComponent. The absence of Late:LateUpdate shows that the
    // newcomer sat out the remaining phases.
    EXPECT_EQ(Journal::Lines(), (Lines{"Late:Awake", "Late:OnEnable"}));

    Journal::Clear();
    tw.Step();
    EXPECT_EQ(Journal::Lines(), (Lines{"Late:Start", "Late:FixedUpdate", "Late:Update", "Late:LateUpdate"}));
}

TEST_F(LifecycleTest, ADisabledComponentIsAwokenButNotEnabledStartedOrUpdated) {
    // A staged object holds back Awake until Activate, which leaves room to disable the component
    // first. On an active object from CreateObject, OnEnable would already have run inside
    // AddComponent.
    engine::SceneObject* a = tw->CreateStaged("A");
    a->AddComponent<Probe>()->setEnabled(false);
    tw->Activate(*a);
    tw.Step(2);
    EXPECT_EQ(Journal::Lines(), (Lines{"A:Awake"}));

    Journal::Clear();
    a->GetComponent<Probe>()->setEnabled(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"A:OnEnable"}));
    tw.Step();
    EXPECT_EQ(Journal::Only({"Start", "Update"}), (Lines{"A:Start", "A:Update"}));
}

TEST_F(LifecycleTest, EnabledToggleCallsOnEnableAndOnDisableOncePerChange) {
    auto* probe = tw->CreateObject("A")->AddComponent<Probe>();
    Journal::Clear();

    probe->setEnabled(false);
    // The repeated call changes nothing, so it must not add a second OnDisable.
    probe->setEnabled(false);
    EXPECT_FALSE(probe->isActiveAndEnabled());
    tw.Step();
    probe->setEnabled(true);
    probe->setEnabled(true);

    EXPECT_EQ(Journal::Lines(), (Lines{"A:OnDisable", "A:OnEnable"}));
    EXPECT_TRUE(probe->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndKeepsChildrenActiveSelf) {
    engine::SceneObject* parent = tw->CreateObject("P");
    parent->AddComponent<Probe>();
    engine::SceneObject* child = tw->CreateObject("C", parent);
    child->AddComponent<Probe>();
    engine::SceneObject* off = tw->CreateObject("Off", parent);
    off->AddComponent<Probe>();
    // Off is inactive by its own flag before the parent changes, so switching the parent must give
    // it neither OnDisable nor, later, OnEnable.
    off->SetActive(false);
    tw.Step();
    Journal::Clear();

    parent->SetActive(false);
    parent->SetActive(false);
    EXPECT_EQ(Journal::Lines(), (Lines{"P:OnDisable", "C:OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());

    Journal::Clear();
    tw.Step();
    EXPECT_TRUE(Journal::Lines().empty()) << "inactive objects are not updated";

    parent->SetActive(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"P:OnEnable", "C:OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy()) << "its own flag still holds it back";
}

TEST_F(LifecycleTest, AnObjectCreatedInactiveIsAwokenWhenItFirstBecomesActive) {
    engine::SceneObject* parent = tw->CreateObject("P");
    parent->SetActive(false);
    engine::SceneObject* child = tw->CreateObject("C", parent);
    child->AddComponent<Probe>();
    tw.Step();
    EXPECT_TRUE(Journal::Lines().empty());

    // The child's delayed Awake runs here, inside SetActive on its parent; Start is still left for
    // the next Step.
    parent->SetActive(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"C:Awake", "C:OnEnable"}));
    Journal::Clear();
    tw.Step();
    EXPECT_EQ(Journal::Only({"Start"}), (Lines{"C:Start"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    engine::SceneObject* hidden = tw->CreateObject("Hidden");
    hidden->SetActive(false);
    engine::SceneObject* mover = tw->CreateObject("M");
    mover->AddComponent<Probe>();
    Journal::Clear();

    // SetParent itself updates the active state, with no Step in between. OnDisable is called
    // although Start never ran, because it answers the OnEnable from AddComponent.
    mover->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(mover->activeInHierarchy());
    mover->transform().SetParent(nullptr);
    EXPECT_TRUE(mover->activeInHierarchy());

    EXPECT_EQ(Journal::Lines(), (Lines{"M:OnDisable", "M:OnEnable"}));
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    class Hider : public engine::Component {
    public:
        void Awake() override { gameObject().SetActive(false); }
    };
    engine::SceneObject* a = tw->CreateStaged("A");
    // Hider must be added before Probe: its Awake switches the object off before Probe's turn, so
    // Probe gets neither Awake nor OnEnable until the object is active again.
    a->AddComponent<Hider>();
    a->AddComponent<Probe>();
    tw->Activate(*a);
    tw.Step();

    EXPECT_TRUE(Journal::Lines().empty());
    a->SetActive(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"A:Awake", "A:OnEnable"}));
}

// Counts its calls from the frame it started.
class Counter : public engine::Component {
public:
    // Frame in which Start ran; the first Step is frame 1, so 0 means not started yet.
    std::int64_t startedAt = 0;
    int fixed = 0;
    int updates = 0;
    int lates = 0;
    void Start() override { startedAt = engine::Time::frameCount(); }
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};

TEST_F(LifecycleTest, DispatchStaysExactWhileComponentsComeAndGo) {
    // One fixed step per frame at this dt, so all three counts equal the frames since Start.
    std::vector<engine::Ref<Counter>> counters;
    // Entries are not removed from the list, so an index keeps meaning the same counter, and the
    // Ref of a destroyed one later reads as null.
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i) {
            counters.emplace_back(tw->CreateObject("C")->AddComponent<Counter>());
        }
    };
    auto destroy = [&](std::initializer_list<std::size_t> indices) {
        for (const std::size_t i : indices) {
            tw->Destroy(counters[i].get());
        }
    };
    add(12);
    Counter* late = tw->CreateObject("Late")->AddComponent<Counter>();
    late->setEnabled(false);
    tw.Step();
    destroy({0, 3, 4, 7});
    tw.Step();
    add(6);
    // Index 13 belongs to the batch just added, so it is marked for destruction before it has had
    // a single frame.
    destroy({1, 13});
    tw.Step(3);
    late->setEnabled(true);
    destroy({5, 16});
    tw.Step(2);
    counters.emplace_back(late);

    int alive = 0;
    for (const engine::Ref<Counter>& ref : counters) {
        if (const Counter* c = ref.get()) {
            ++alive;
            // Start and the first updates share a frame, hence the + 1. The last frame is 7:
            // survivors of the first batch started in frame 1 and expect 7 calls, those of the
            // second in frame 3 and expect 5, and Late in frame 6 and expects 2.
            const auto expected = static_cast<int>(engine::Time::frameCount() - c->startedAt + 1);
            EXPECT_EQ(c->updates, expected);
            EXPECT_EQ(c->fixed, expected);
            EXPECT_EQ(c->lates, expected);
        }
    }
    // 19 is 12 + 6 + Late, and 8 is the 4 + 2 + 2 destroyed along the way.
    EXPECT_EQ(alive, 19 - 8);
    EXPECT_EQ(late->startedAt, 6) << "started on the first frame it was enabled";
}

struct FixedCase {
    float dt;
    float timeScale;
    int frames;
    int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup and describes the parameter with it, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << "dt " << c.dt << " scale " << c.timeScale << " x" << c.frames;
}

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

class FixedCounter : public engine::Component {
public:
    int steps = 0;
    // Turns false at the first step that sees another delta and stays so. With no steps it remains
    // true, which the zero-step cases rely on.
    bool sawFixedDelta = true;
    void FixedUpdate() override {
        ++steps;
        sawFixedDelta = sawFixedDelta && engine::Time::inFixedStep() && engine::Time::deltaTime() == 0.02f;
    }
};

TEST_P(FixedStepTest, RunsOneFixedUpdatePerStepOfScaledTime) {
    const FixedCase c = GetParam();
    test::TestWorld tw(c.dt);
    auto* counter = tw->CreateObject("F")->AddComponent<FixedCounter>();
    engine::Time::setTimeScale(c.timeScale);

    tw.Step(c.frames);

    EXPECT_EQ(counter->steps, c.expectedSteps);
    EXPECT_TRUE(counter->sawFixedDelta);
    EXPECT_FALSE(engine::Time::inFixedStep());
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f / 60.0f, 1.0f, 1, 0}, // not a whole step yet
                                           FixedCase{1.0f / 60.0f, 1.0f, 6, 5},
                                           FixedCase{1.0f / 60.0f, 1.0f, 60, 50},
                                           FixedCase{0.02f, 1.0f, 10, 10},
                                           FixedCase{0.05f, 1.0f, 2, 5}, // 2 then 3: the remainder carries
                                           FixedCase{1.0f / 60.0f, 0.5f, 12, 5},
                                           FixedCase{1.0f / 60.0f, 0.0f, 30, 0},
                                           FixedCase{1.0f, 1.0f, 1, 16})); // frame capped at 1/3 s

} // namespace
