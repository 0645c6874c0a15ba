// The pickup sphere: its authored radius, widening by magnets with the "magnet" timer's merge rule,
// and what the owner's death does to it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "tests/game/player/PickupFixture.h"
#include "tests/support/DetailTrace.h"

namespace game::testing {
namespace {

using engine::Vec3;
using nlohmann::json;

// Follows the radius of the player's pickup sphere from its authored value through widening and
// back. Magnets reach it by a real arrival, while other tests call SetPickupRange directly to
// choose durations a magnet would rarely have. The way back hangs on the timer named "magnet",
// which advances only while the test player is alive, so time is stepped on the game clock and
// both the range and the collider are checked at chosen moments.
class PickupTriggerTest : public PickupFixture {
protected:
    // Reads the collider itself; PickupRange() is checked separately, since the two must agree.
    float Radius(const TestPlayer& player) const { return player.PickupCollider()->radius(); }

    // A magnet right at the player: it arrives on the first physics step.
    TestMagnetPickup* DropMagnet(float range, float duration) {
        return MakePickup<TestMagnetPickup>({0.5f, 0, 0}, [&](TestMagnetPickup& m) {
            m.magnetRange = range;
            m.magnetDuration = duration;
        });
    }

    void StepSeconds(double seconds) {
        // Whole frames are stepped until the game clock reaches the mark, so the wait can end up
        // to a frame late.
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            Step();
        }
    }
};

TEST_F(PickupTriggerTest, AMagnetWidensTheSphereSoThatFartherPickupsAreDrawnIn) {
    TestPlayer* player = MakePlayer();
    // With its ball of 0.5 it is out of reach at 8 units from a sphere of 3, and within reach of
    // one of 10.
    auto* far = MakePickup<TestXpPickup>({8, 0, 0});
    Step(3);
    EXPECT_FALSE(far->HasTriggered());

    DropMagnet(10.0f, 10.0f);
    StepUntil([&] { return player->PickupRange() == 10.0f; }, 10);
    EXPECT_EQ(player->PickupRange(), 10.0f);
    EXPECT_EQ(Radius(*player), 10.0f);
    EXPECT_TRUE(player->HasTimer("magnet"));
    EXPECT_EQ(traced, (std::vector<json>{{{"kind", "magnet"}, {"amount", 10.0f}}}));
    Step(3);
    EXPECT_TRUE(far->HasTriggered());
}

TEST_F(PickupTriggerTest, ASecondMagnetMergesIntoTheFirstAndTheRadiusGoesBackOnceWhenItEnds) {
    TestPlayer* player = MakePlayer();
    DropMagnet(10.0f, 10.0f);
    Step(3);
    ASSERT_EQ(Radius(*player), 10.0f);
    StepSeconds(4.0);

    // Narrower but longer than the first, so the test can tell which of the two values each rule
    // keeps: the newest range, the longer duration.
    DropMagnet(6.0f, 15.0f);
    Step(3);
    // Read up to three frames, 0.05 s, after the pickup, so on this clock the timer ends between
    // about 14.95 and 15 s. The loop below stops at 14.9 and the extra 0.2 s goes past the end.
    const double second = engine::Time::time();
    EXPECT_EQ(Radius(*player), 6.0f) << "the second magnet's range from its pickup on";
    Timer* timer = player->GetTimer("magnet");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->duration, 15.0f) << "the running timer takes the longer duration";

    // The first magnet's 10 s pass without effect: the restarted timer runs 15 s from the second.
    while (engine::Time::time() - second < 14.9) {
        Step();
        ASSERT_EQ(Radius(*player), 6.0f) << "at " << engine::Time::time() - second << " s";
    }
    StepSeconds(0.2);
    // Back to the authored 3, not to the first magnet's 10: a widened range must never be taken
    // for the original one.
    EXPECT_EQ(Radius(*player), 3.0f);
    EXPECT_EQ(player->PickupRange(), 3.0f);
    EXPECT_FALSE(player->HasTimer("magnet"));
}

// A temporary range of 12 with its duration, and the radius expected 1 s and 3 s later.
struct RangeCase {
    const char* name;
    float authored;
    float duration;
    float after1s;
    float after3s;
};

TEST_F(PickupTriggerTest, SetPickupRangeRestoresTheAuthoredRadiusOnlyForDurationsOfZeroOrMore) {
    // NaN fails every ordered comparison, including >= 0, so it is expected to behave like a
    // negative duration.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RangeCase cases[] = {
        {"2 s", 3.0f, 2.0f, 12.0f, 3.0f},
        {"0 s ends on the next timer update", 3.0f, 0.0f, 3.0f, 3.0f},
        {"negative keeps it for good", 3.0f, -1.0f, 12.0f, 12.0f},
        {"NaN keeps it for good", 3.0f, nan, 12.0f, 12.0f},
        {"back to an authored 4", 4.0f, 2.0f, 12.0f, 4.0f},
    };
    const ::test::DetailTrace detail;
    std::vector<float> radii;
    // Takes the place of the sink set by the fixture and refers to a local vector, so it is
    // removed before the test ends.
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
        if (event == "pickupRadius") {
            radii.push_back(fields["radius"].get<float>());
        }
    });
    for (const RangeCase& c : cases) {
        TestPlayer* player = MakePlayer({0, 0, 0}, c.authored);
        Step(); // the first frame takes the authored range
        EXPECT_EQ(player->OriginalRange(), c.authored) << c.name;
        // Cleared after the first frame, so that only changes made by SetPickupRange are counted.
        radii.clear();
        player->SetPickupRange(12.0f, c.duration);
        EXPECT_EQ(Radius(*player), 12.0f) << c.name << ": at once";
        StepSeconds(1.0);
        EXPECT_EQ(Radius(*player), c.after1s) << c.name;
        // Brings the total to 3 s, past the 2 s durations that were still running at the first
        // check.
        StepSeconds(2.0);
        EXPECT_EQ(Radius(*player), c.after3s) << c.name;
        EXPECT_EQ(player->PickupRange(), c.after3s) << c.name;
        // The detail trace tells each change: the widening, and the way back when there is one.
        const std::vector<float> told =
            c.after3s == 12.0f ? std::vector<float>{12.0f} : std::vector<float>{12.0f, c.authored};
        EXPECT_EQ(radii, told) << c.name;
        world().Destroy(&player->gameObject());
        Step();
    }
    engine::Trace::SetSink(nullptr);
}

TEST_F(PickupTriggerTest, DeathSwitchesTheSphereOffAndLeavesAWideningInForce) {
    TestPlayer* player = MakePlayer({0, 0, 0}, 3.0f, /*body=*/true);
    Step();
    player->SetPickupRange(10.0f, 1.0f);
    player->Damage(player->maxHealth);
    ASSERT_FALSE(player->isAlive);
    EXPECT_FALSE(player->PickupCollider()->enabled());
    EXPECT_FALSE(player->collider->enabled()) << "the body goes off through the base death step";

    // Well past the 1 s duration: on a living player the sphere would be back at 3 by now.
    StepSeconds(3.0);
    EXPECT_EQ(Radius(*player), 10.0f) << "the magnet timer died without its completion";
    EXPECT_FALSE(player->HasTimer("magnet"));
}

TEST_F(PickupTriggerTest, AMagnetReachingATargetWithoutAPickupSphereIsOnlyRemoved) {
    TestTarget* target = MakeTarget("Decoy");
    // The tag makes the target acceptable to a player-only pickup, so the magnet does fly to it
    // and arrive.
    target->gameObject().setTag("Player");
    auto* sphere = target->gameObject().AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->setRadius(3.0f);
    auto* magnet = DropMagnet(10.0f, 10.0f);
    const engine::Ref<engine::SceneObject> object(&magnet->gameObject());
    Step(3);
    EXPECT_FALSE(object);
    EXPECT_FALSE(target->HasTimer("magnet"));
    // The sphere is an ordinary collider on the target, not one registered as a pickup sphere, so
    // the magnet must leave its radius alone.
    EXPECT_EQ(sphere->radius(), 3.0f);
}

} // namespace
} // namespace game::testing
