// Pickups: which contacts attract them, how they close in, and what each kind does on arrival.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include "tests/game/player/PickupFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;
using nlohmann::json;

// Drives pickups through real trigger contacts and checks the three stages of their life: the
// contact that gives them a target, the approach, and the arrival within 1 unit that makes them
// act and go away. XP counts on arrival, while health is given at the contact. The approach covers
// a share of the remaining distance each frame, so the expected positions follow a geometric
// series and frame counts matter. Tests that loop over cases share one world, so they destroy
// their objects and step once before the next case.
class PickupTest : public PickupFixture {};

TEST_F(PickupTest, XpPickupIsDrawnInByThePickupSphereAndGivesItsXpOnceOnArrival) {
    auto* levels = world().CreateObject("Levels")->AddComponent<PlayerLevelSystem>();
    TestPlayer* player = MakePlayer();
    // 3.2 from the player: inside the sphere of 3 with its own ball of 0.5, outside 1 unit.
    auto* pickup = MakePickup<TestXpPickup>({3.2f, 0, 0}, [](TestXpPickup& p) { p.SetXpAmount(25); });

    // StepUntil gives up after 600 frames, so a contact that never comes fails the assertion below
    // instead of hanging the test.
    const int untilContact = StepUntil([&] { return pickup->HasTriggered(); });
    ASSERT_TRUE(pickup->HasTriggered());
    EXPECT_EQ(pickup->Target(), player);
    // The contact frame already moved it by one sixth (velocity 10 at 60 fps).
    float expected = 3.2f * 5.0f / 6.0f;
    EXPECT_NEAR(Distance(*pickup, *player), expected, 1e-4f) << "after " << untilContact << " frames";

    // 3.2 × (5/6)^n first drops below 1 at n = 7: six more frames, acting on the last.
    for (int n = 2; n <= 6; ++n) {
        // Each move leaves 5/6 of the distance: about 1.07 after move 6, still too far to act, and
        // about 0.89 after move 7.
        Step();
        expected *= 5.0f / 6.0f;
        EXPECT_NEAR(Distance(*pickup, *player), expected, 1e-4f) << "move " << n;
        EXPECT_TRUE(xpRaised.empty()) << "acted early, at move " << n;
    }
    // Taken while the object is alive: the raw pickup pointer may not be used after the arrival,
    // whereas the Ref turns false once the object is destroyed.
    const engine::Ref<engine::SceneObject> object(&pickup->gameObject());
    Step();
    EXPECT_EQ(xpRaised, std::vector<int>{25});
    // The level system is a separate listener, so this shows that the XP reached it and not just
    // the fixture's own recorder.
    EXPECT_EQ(levels->CurrentXp(), 25);
    EXPECT_EQ(traced, (std::vector<json>{{{"kind", "xp"}, {"amount", 25}}}));
    EXPECT_FALSE(object) << "destroyed at the end of the arrival frame";
    Step(10);
    EXPECT_EQ(xpRaised.size(), 1u);
}

// One frame of flight under a given rotation and time scale, with the position it must end at.
struct MoveCase {
    const char* name;
    Vec3 yawPitchRoll; // the pickup's rotation, degrees
    float timeScale;
    Vec3 expected; // after one 1/60 s frame, from (6, 0, 0) toward the origin
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
    return os << c.name;
}

TEST_F(PickupTest, EachFrameCoversVelocityTimesScaledFrameTimeOfTheRestAlongThePickupsOwnAxes) {
    // The step is distance × velocity × scaled frame time: 6 × 10 / 60 = 1 unit at full speed,
    // half of that at scale 0.5, and none at scale 0.
    const MoveCase cases[] = {
        {"unrotated, full speed", {0, 0, 0}, 1.0f, {5, 0, 0}},
        {"aiming slow motion", {0, 0, 0}, 0.5f, {5.5f, 0, 0}},
        {"time stopped", {0, 0, 0}, 0.0f, {6, 0, 0}},
        // Yawed 90°, its local -x is world +z: the step (-1, 0, 0) goes sideways.
        {"yawed a quarter turn", {0, 90, 0}, 1.0f, {6, 0, 1}},
    };
    for (const MoveCase& c : cases) {
        // A sphere of 0.1 cannot touch a pickup 6 units away, so the direct Pickup call below is
        // the only thing that sets a target, and the flight starts with a known frame.
        TestPlayer* player = MakePlayer({0, 0, 0}, 0.1f);
        auto* pickup = MakePickup<TestXpPickup>({6, 0, 0});
        pickup->transform().setRotation(engine::math::FromEulerDegrees(c.yawPitchRoll));
        pickup->Pickup(player);
        engine::Time::setTimeScale(c.timeScale);
        Step();
        // The time scale is global, so it goes back to 1 before the checks and the clean-up frame.
        engine::Time::setTimeScale(1.0f);
        const Vec3 at = pickup->transform().position();
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-4f)
            << c << ": at (" << at.x << ", " << at.y << ", " << at.z << ")";
        world().Destroy(&player->gameObject());
        world().Destroy(&pickup->gameObject());
        Step();
    }
}

// One meeting between a pickup and another object, and whether it should start the attraction.
struct ContactCase {
    const char* name;
    bool isPlayerOnly;
    const char* otherTag;
    bool otherIsHittable;
    bool attracted;
};

TEST_F(PickupTest, AContactCountsWhenTheOtherObjectsPlayerTagMatchesIsPlayerOnlyAndItIsHittable) {
    const ContactCase cases[] = {
        {"player-only meets the player", true, "Player", true, true},
        {"player-only meets an enemy", true, "Enemy", true, false},
        {"any-but-player meets the player", false, "Player", true, false},
        {"any-but-player meets an enemy", false, "Enemy", true, true},
        {"player-only meets a tagged wall", true, "Player", false, false},
    };
    for (const ContactCase& c : cases) {
        engine::SceneObject* other = nullptr;
        if (c.otherIsHittable) {
            // The hittable case uses a TestPlayer under the given tag, even for an enemy; the wall
            // below has the same tag and trigger radius but no such component, so a tag alone must
            // not be enough.
            other = &MakePlayer({0, 0, 0}, 3.0f, false, c.otherTag)->gameObject();
        } else {
            other = world().CreateObject("Wall");
            other->setTag(c.otherTag);
            auto* sphere = other->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->setRadius(3.0f);
        }
        auto* pickup =
            MakePickup<TestXpPickup>({2, 0, 0}, [&](TestXpPickup& p) { p.isPlayerOnly = c.isPlayerOnly; });
        Step(3); // two physics steps: an attracted pickup is on its way, still short of arriving
        EXPECT_EQ(pickup->HasTriggered(), c.attracted) << c.name;
        // Even three moves would leave 2 × (5/6)^3, about 1.16, so an attracted pickup is closer
        // than 2 but has not yet arrived and still exists to be asked.
        EXPECT_EQ(glm::length(pickup->transform().position()) < 2.0f, c.attracted) << c.name;
        world().Destroy(other);
        world().Destroy(&pickup->gameObject());
        Step();
    }
}

// The authored heal, the player's health before it, and the health expected after it.
struct HealCase {
    const char* name;
    bool healPercentage;
    int healAmount;
    int maxHealth;
    int health;
    int expected;
};

TEST_F(PickupTest, HealthPickupHealsOnContactCappedAtMaximumHealth) {
    // Percentages are of maximum health in whole numbers: 25 × 10 / 100 gives 2, so 5 becomes 7.
    // 150 % of 40 is 60, and 1 + 60 is cut to 40.
    const HealCase cases[] = {
        {"25 % of 10 rounds down to 2", true, 25, 10, 5, 7},
        {"a flat 25 is capped at 10", false, 25, 10, 5, 10},
        {"a flat 10 under the cap", false, 10, 100, 50, 60},
        {"150 % of 40 is capped", true, 150, 40, 1, 40},
    };
    for (const HealCase& c : cases) {
        // The record lives in the fixture and would otherwise still hold the previous case's heal.
        traced.clear();
        TestPlayer* player = MakePlayer();
        // Set after MakePlayer, which writes a maximum of 100 itself.
        player->maxHealth = c.maxHealth;
        player->currentHealth = c.health;
        auto* pickup = MakePickup<TestHealthPickup>({3.2f, 0, 0}, [&](TestHealthPickup& p) {
            p.healAmount = c.healAmount;
            p.healPercentage = c.healPercentage;
        });
        StepUntil([&] { return pickup->HasTriggered(); });
        // Healed at the contact, while the pickup is still on its way.
        EXPECT_EQ(player->currentHealth, c.expected) << c.name;
        EXPECT_EQ(player->heals, 1) << c.name;
        EXPECT_GT(Distance(*pickup, *player), 1.0f) << c.name;
        // The trace tells the amount offered, not the health gained: the flat 25 is reported as 25
        // although only 5 points fit under the cap.
        const int amount = c.healPercentage ? c.healAmount * c.maxHealth / 100 : c.healAmount;
        EXPECT_EQ(traced, (std::vector<json>{{{"kind", "health"}, {"amount", amount}}})) << c.name;

        const engine::Ref<engine::SceneObject> object(&pickup->gameObject());
        // Ten frames are enough for the rest of the way, since from 3.2 units the seventh move
        // brings a pickup within 1.
        Step(10);
        EXPECT_FALSE(object) << c.name << ": removed on arrival";
        EXPECT_EQ(player->heals, 1) << c.name << ": arrival does not heal again";
        world().Destroy(&player->gameObject());
        Step();
    }
}

TEST_F(PickupTest, HealthPickupHealsOnceForEachPlayerColliderThatEntersIt) {
    TestPlayer* player = MakePlayer({0, 0, 0}, 3.0f, /*body=*/true);
    player->currentHealth = 50;
    // Overlapping the pickup sphere and the body from the first step.
    MakePickup<TestHealthPickup>({0.8f, 0, 0});
    Step(2);
    // The ball of 0.5 at distance 0.8 touches both the sphere of 3 and the body of radius 0.5.
    // Each of the two contacts heals 10, so 50 becomes 70.
    EXPECT_EQ(player->heals, 2);
    EXPECT_EQ(player->currentHealth, 70);
}

TEST_F(PickupTest, APickupWhoseTargetIsDestroyedStopsForGoodAndTakesNoOtherTarget) {
    TestPlayer* first = MakePlayer();
    auto* pickup = MakePickup<TestXpPickup>({3.2f, 0, 0});
    StepUntil([&] { return pickup->HasTriggered(); });
    world().Destroy(&first->gameObject());
    Step();
    // Read after the frame that removed the target, so any movement from here on would be a fault
    // in the stop.
    const Vec3 stoppedAt = pickup->transform().position();

    MakePlayer({stoppedAt.x + 0.5f, 0, 0}); // a second player right beside it
    // The second player is 0.5 away, already within arrival distance, so a pickup that took a new
    // target would soon raise its XP.
    Step(30);
    EXPECT_EQ(pickup->transform().position(), stoppedAt);
    EXPECT_EQ(pickup->Target(), nullptr);
    EXPECT_TRUE(xpRaised.empty());
}

TEST_F(PickupTest, ArrivalDestroysOrDeactivatesAndAReactivatedPickupDoesNotActAgain) {
    // The same arrival under both settings: the object is either gone or merely inactive.
    for (const bool destroyOnPickup : {true, false}) {
        xpRaised.clear();
        TestPlayer* player = MakePlayer();
        auto* pickup = MakePickup<TestXpPickup>(
            {0.5f, 0, 0}, [&](TestXpPickup& p) { p.destroyOnPickup = destroyOnPickup; });
        const engine::Ref<engine::SceneObject> object(&pickup->gameObject());
        Step(3);
        ASSERT_EQ(xpRaised, std::vector<int>{10}) << destroyOnPickup;
        EXPECT_EQ(static_cast<bool>(object), !destroyOnPickup);
        if (!destroyOnPickup) {
            EXPECT_FALSE(object->activeSelf());
            // The pickup still overlaps the player when it comes back, so only its remembered
            // activation keeps it from giving XP again.
            object->SetActive(true);
            Step(10);
            EXPECT_TRUE(pickup->HasActivated());
            EXPECT_EQ(xpRaised.size(), 1u) << "a reactivated pickup acted again";
            // Only the deactivated object is left to remove by hand; in the other case the Ref is
            // already empty.
            world().Destroy(object.get());
        }
        world().Destroy(&player->gameObject());
        Step();
    }
}

TEST_F(PickupTest, PickupsAlreadyFlyingStillArriveAtADeadPlayerButItsSphereNoLongerAttracts) {
    // With a body collider, so that only the pickup trigger's own death step turns the sphere off.
    TestPlayer* player = MakePlayer({0, 0, 0}, 3.0f, /*body=*/true);
    auto* flying = MakePickup<TestXpPickup>({3.2f, 0, 0});
    // The pickup needs its target before the player dies, because the sphere that would attract it
    // is switched off by the death.
    StepUntil([&] { return flying->HasTriggered(); });
    player->Damage(player->maxHealth);
    ASSERT_FALSE(player->isAlive);
    EXPECT_FALSE(player->PickupCollider()->enabled());

    // At 2 units it would lie well inside the sphere of 3 if that were still on.
    auto* lying = MakePickup<TestXpPickup>({2.0f, 0, 0});
    Step(30);
    EXPECT_FALSE(lying->HasTriggered());
    // Exactly one entry of 10: the pickup in flight gave its XP and the one lying there gave none.
    EXPECT_EQ(xpRaised, std::vector<int>{10}) << "the one in flight still arrives";
}

} // namespace
} // namespace game::testing
