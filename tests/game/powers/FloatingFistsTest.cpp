/*
 * Builds rings of fists round the player and checks where they sit, how they spin and follow, what
 * damage they carry and what a touch does to an enemy. The power puts its fists under one or two
 * ring objects, and every rebuild replaces the earlier fists, so values such as damage are fixed
 * at that moment. Some tests let the physics bring fist and enemy together, while the punch tests
 * call OnTriggerEnter directly on a fist placed far away, to control the exact moment of contact.
 * Destroyed objects are recognised by copied Refs that turn false, after a frame has run.
 */
#include "game/powers/FloatingFists.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/effects/ParticleEffect.h"
#include "game/core/Timer.h"
#include "game/powers/AutoRotate.h"
#include "game/powers/FistsProjectile.h"

#include "tests/game/powers/PowerFixture.h"
#include "tests/support/VectorNear.h"

namespace game::testing {
namespace {

class FloatingFistsTest : public PowerFixture {
protected:
    // Taking the power again upgrades it: 1 choice gives the base state, 2 to 5 improvements and 6
    // the evolution. The pointer comes from the last choice, and zero choices give null.
    FloatingFists* TakeFists(int choices = 1) {
        FloatingFists* power = nullptr;
        for (int choice = 0; choice < choices; ++choice) {
            power = Take<FloatingFists>("Fists");
        }
        return power;
    }

    // Null for a ring that is missing or already destroyed.
    static AutoRotate* Spin(const engine::Ref<engine::SceneObject>& ring) {
        return ring ? ring->GetComponent<AutoRotate>() : nullptr;
    }

    // Counts the Refs whose fist still exists; those of destroyed fists read false, so a list
    // copied before a rebuild shows what the rebuild removed.
    int Alive(const std::vector<engine::Ref<FistsProjectile>>& fists) const {
        int count = 0;
        for (const auto& fist : fists) {
            count += fist ? 1 : 0;
        }
        return count;
    }
};

// Angles are in degrees. Fist i sits at (i + 1) * 360 / count, so four fists start at 90 and a
// single one sits at 360.
struct RingCase {
    const char* name;
    int fists;
    std::vector<float> angles;
};

class FistsRingTest : public FloatingFistsTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(FistsRingTest, FistsSitAtTheirAnglesRoundThePlayerAndFaceIt) {
    ASSERT_TRUE(loaded) << report;
    PlaceAt({1.0f, 0.0f, 2.0f});
    FloatingFists* power = TakeFists();
    ASSERT_NE(power, nullptr);
    power->fistsCount = GetParam().fists;
    // Rebuilds the ring with the count just set; until then the power still has the fists from
    // when it was taken.
    power->SingleActivation();
    ASSERT_EQ(power->fists.size(), GetParam().angles.size());
    for (std::size_t i = 0; i < power->fists.size(); ++i) {
        const float radians = GetParam().angles[i] * 0.017453292f;
        // The angle is measured from +x towards +z. At 360 degrees, with the player at (1, 0, 2),
        // the fist is at (3.5, 1, 2).
        const engine::Vec3 expected{1.0f + 2.5f * std::cos(radians), 1.0f, 2.0f + 2.5f * std::sin(radians)};
        const engine::Transform& fist = power->fists[i]->transform();
        SCOPED_TRACE("fist " + std::to_string(i));
        test::ExpectVecNear(fist.position(), expected, 1e-4f);
        test::ExpectVecNear(fist.forward(), glm::normalize(Position() - expected), 1e-4f);
        // Hanging under the ring object is what makes the fist turn with it.
        EXPECT_EQ(fist.parent(), &power->clockWiseParent->transform());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, FistsRingTest,
                         ::testing::Values(RingCase{"One", 1, {360.0f}},
                                           RingCase{"Four", 4, {90.0f, 180.0f, 270.0f, 360.0f}}),
                         [](const auto& param) { return std::string(param.param.name); });

struct DamageCase {
    int dashDamage;
    int fistDamage;
};

class FistsDamageTest : public FloatingFistsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(FistsDamageTest, AFistDealsHalfTheDashDamageRoundedDownPlusOneFromTheLastRebuild) {
    // Must come before the power is taken, because the fists get their damage when they are built.
    movement->dashDamage = GetParam().dashDamage;
    FloatingFists* power = TakeFists();
    ASSERT_EQ(power->fists.size(), 1u);
    EXPECT_EQ(power->fists[0]->DamageOnHit(), GetParam().fistDamage);
    movement->dashDamage += 40; // reaches the fists at the next rebuild only
    // For the first case a fist built now would deal 40 / 2 + 1 = 21; the existing one still deals
    // 1.
    EXPECT_EQ(power->fists[0]->DamageOnHit(), GetParam().fistDamage);
}

// Zero, odd and even: 0 / 2 + 1 = 1, 3 / 2 + 1 = 2 with the half dropped, and 10 / 2 + 1 = 6. The
// added one keeps a fist from dealing nothing.
INSTANTIATE_TEST_SUITE_P(DashDamage, FistsDamageTest,
                         ::testing::Values(DamageCase{0, 1}, DamageCase{3, 2}, DamageCase{10, 6}));

TEST_F(FloatingFistsTest, ImprovementsAddFistsAndTheEvolutionSharesThemBetweenTwoRings) {
    // The base choice and four improvements give one fist each.
    FloatingFists* power = TakeFists(5);
    ASSERT_EQ(power->currentPowerState, PowerState::Improvement);
    ASSERT_EQ(power->fists.size(), 5u);
    const std::vector<engine::Ref<FistsProjectile>> before = power->fists;
    EXPECT_FALSE(power->counterClockWiseParent);

    TakeFists();
    ASSERT_EQ(power->currentPowerState, PowerState::Evolution);
    // The evolution adds no fist; it deals the same number out to two rings.
    ASSERT_EQ(power->fists.size(), 5u);
    ASSERT_TRUE(power->counterClockWiseParent);
    EXPECT_EQ(power->counterClockWiseParent->name(), "Counter ClockWise Parent");
    EXPECT_EQ(power->clockWiseParent->name(), "ClockWise Parent");
    for (std::size_t i = 0; i < 5; ++i) {
        // Fists go to the rings in turn: 0, 2 and 4 clockwise, 1 and 3 the other way, which gives
        // the 3 and 2 of the event below.
        const engine::SceneObject* ring =
            i % 2 == 0 ? power->clockWiseParent.get() : power->counterClockWiseParent.get();
        EXPECT_EQ(power->fists[i]->transform().parent(), &ring->transform()) << "fist " << i;
        EXPECT_TRUE(power->fists[i]->isEvolutionFist);
    }
    Step();
    EXPECT_EQ(Alive(before), 0); // every rebuild clears the previous ring
    const nlohmann::json ring = Events("fistsRing").back();
    EXPECT_EQ(ring["clockWise"], 3);
    EXPECT_EQ(ring["counterClockWise"], 2);
}

TEST_F(FloatingFistsTest, TheRingsFollowThePlayerAfterTheUpdatesAndSpinOppositeWays) {
    FloatingFists* power = TakeFists(6);
    ASSERT_TRUE(power->counterClockWiseParent);
    // Moved after the rings were built, so they are only found here if they follow the player.
    PlaceAt({3.0f, 0.0f, -2.0f});
    Step(50); // one second at 90 degrees a second
    test::ExpectVecNear(power->clockWiseParent->transform().position(), engine::Vec3(3.0f, 1.0f, -2.0f),
                        1e-4f);
    test::ExpectVecNear(power->counterClockWiseParent->transform().position(),
                        engine::Vec3(3.0f, 1.0f, -2.0f), 1e-4f);
    EXPECT_NEAR(Spin(power->clockWiseParent)->Euler().y, 90.0f, 0.5f);
    EXPECT_NEAR(Spin(power->counterClockWiseParent)->Euler().y, -90.0f, 0.5f);
    // The fists ride along: still at the ring's radius round the player.
    for (const auto& fist : power->fists) {
        // Height is left out, since the radius is measured on the ground plane.
        const engine::Vec3 offset = fist->transform().position() - Position();
        EXPECT_NEAR(std::hypot(offset.x, offset.z), 2.5f, 1e-3f);
    }
}

TEST_F(FloatingFistsTest, AFistThatTouchesAnEnemyHurtsItAndKnocksItAwayFromThePlayer) {
    // The single fist sits 2.5 m along +x from the player, so it appears at x = -0.5, right on the
    // enemy.
    PlaceAt({-3.0f, 0.0f, 0.0f});
    TestEnemy* enemy = Foe({-0.5f, 0.0f, 0.0f}, "Struck"); // where the single fist starts, at +x
    Step();
    TakeFists();
    Step(50);
    // The fixture's dash damage of 2 gives a fist of 2 / 2 + 1 = 2.
    EXPECT_EQ(enemy->currentHealth, 98);
    // Pushed 2 m along +x, straight away from the player at x = -3: from -0.5 to 1.5.
    EXPECT_NEAR(enemy->transform().position().x, 1.5f, 0.05f);
    EXPECT_NEAR(enemy->transform().position().z, 0.0f, 0.05f);
    const std::vector<nlohmann::json> knocks = Events("knockBack");
    // In one second the ring makes a quarter turn, so the fist does not come round for a second
    // blow.
    ASSERT_EQ(knocks.size(), 1u);
    // The knock-back carries a name for its cause; the punch tests below use the same name to put
    // an enemy in flight from a fist.
    EXPECT_EQ(knocks[0]["source"], FistsProjectile::kKnockBackTimer);
    const nlohmann::json fire = Events("powerFire").back();
    EXPECT_EQ(fire["power"], "Floating Fists");
    EXPECT_EQ(fire["hit"], nlohmann::json::array({"Struck"}));
}

struct PunchCase {
    const char* name;
    bool evolutionFist;
    int framesIntoKnockBack; // -1: not being knocked back
    int damage;
    float distance; // asked for; -1 when no knock-back is asked
    bool spark;
};

class FistsPunchTest : public FloatingFistsTest, public ::testing::WithParamInterface<PunchCase> {};

// A fist of damage 4 and knock-back 2 touching an enemy, maybe while a fist's knock-back of 0.4 s
// is under way (frames of 0.02 s).
TEST_P(FistsPunchTest, AnEnemyInFlightIsSparedOrPunishedByTheKindOfFist) {
    const PunchCase& c = GetParam();
    TestEnemy* enemy = Foe({-3.0f, 0.0f, 0.0f}, "Target");
    Step();
    const auto* original = world().FindTemplate(c.evolutionFist ? "Test Evolution Fist" : "Test Fist");
    // Placed far from the enemy, so the only contact is the OnTriggerEnter call below.
    auto* fist =
        world().Instantiate(*original->GetComponent<FistsProjectile>(), engine::Vec3(8.0f, 1.0f, 8.0f));
    fist->SetDamage(4);
    fist->SetKnockBackForce(2.0f);
    fist->SetOwner(&player->gameObject());
    if (c.framesIntoKnockBack >= 0) {
        enemy->KnockBack({-1.0f, 0.0f, 0.0f}, 1.0f, 0.4f, FistsProjectile::kKnockBackTimer);
        Step(c.framesIntoKnockBack);
    }
    // Taken after the knock-back that prepares the case, so that one is not counted as the fist's.
    const std::size_t knocksBefore = Events("knockBack").size();
    const int healthBefore = enemy->currentHealth;
    // Called directly, so the contact falls exactly on the chosen frame of the flight.
    fist->OnTriggerEnter(*enemy->gameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(healthBefore - enemy->currentHealth, c.damage);
    const std::vector<nlohmann::json> knocks = Events("knockBack");
    // An unchanged count means the fist asked for no knock-back at all, not just a short one.
    if (c.distance < 0.0f) {
        EXPECT_EQ(knocks.size(), knocksBefore);
    } else {
        ASSERT_EQ(knocks.size(), knocksBefore + 1);
        EXPECT_FLOAT_EQ(knocks.back()["distance"].get<float>(), c.distance);
    }
    EXPECT_EQ(fist->hitFX->isPlaying(), c.spark);
}

// An ordinary fist does nothing to an enemy already in flight. An evolution fist that comes early,
// 3 frames or 0.06 s into the flight, deals double, 4 * 2 = 8, and asks for 5 m instead of 2. At
// 10 frames, 0.2 s, it deals nothing and does not push, but still sparks.
INSTANTIATE_TEST_SUITE_P(Kinds, FistsPunchTest,
                         ::testing::Values(PunchCase{"OrdinaryOnAStandingEnemy", false, -1, 4, 2.0f, true},
                                           PunchCase{"OrdinaryOnAnEnemyInFlight", false, 3, 0, -1.0f, false},
                                           PunchCase{"EvolutionOnAStandingEnemy", true, -1, 4, 2.0f, true},
                                           PunchCase{"EvolutionWithinTheWindow", true, 3, 8, 5.0f, true},
                                           PunchCase{"EvolutionAfterTheWindow", true, 10, 0, -1.0f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FloatingFistsTest, AFistLeavesAloneWhatIsNotALivingEnemy) {
    TestEnemy* dead = Foe({-3.0f, 0.0f, 0.0f}, "Dead");
    // Each of the four targets fails in its own way: this one is an enemy, but not alive.
    dead->isAlive = false;
    TestEnemy* untagged = Foe({-3.0f, 0.0f, 3.0f}, "Untagged");
    // A living enemy component under the wrong tag.
    untagged->gameObject().setTag("Untagged");
    engine::SceneObject* crate = world().CreateObject("Crate");
    // The right tag, but only a plain Hittable and no enemy component, so the tag alone must not
    // be enough.
    crate->setTag("Enemy");
    crate->transform().setPosition({-3.0f, 0.0f, -3.0f});
    auto* crateHealth = crate->AddComponent<Hittable>();
    auto* crateCollider = crate->AddComponent<engine::SphereCollider>();
    engine::SceneObject* ally = world().CreateObject("Ally");
    // Neither the tag nor the component of an enemy, though it could be hurt.
    ally->setTag("Player");
    auto* allyHealth = ally->AddComponent<Hittable>();
    auto* allyCollider = ally->AddComponent<engine::SphereCollider>();
    Step();
    const auto* original = world().FindTemplate("Test Fist")->GetComponent<FistsProjectile>();
    auto* fist = world().Instantiate(*original, engine::Vec3(8.0f, 1.0f, 8.0f));
    fist->SetOwner(&player->gameObject());
    fist->OnTriggerEnter(*dead->gameObject().GetComponent<engine::Collider>());
    fist->OnTriggerEnter(*untagged->gameObject().GetComponent<engine::Collider>());
    fist->OnTriggerEnter(*crateCollider);
    fist->OnTriggerEnter(*allyCollider);
    EXPECT_EQ(untagged->currentHealth, 100);
    EXPECT_EQ(crateHealth->currentHealth, crateHealth->maxHealth);
    EXPECT_EQ(allyHealth->currentHealth, allyHealth->maxHealth);
    EXPECT_TRUE(Events("knockBack").empty());
    EXPECT_FALSE(fist->hitFX->isPlaying());
}

TEST_F(FloatingFistsTest, DestroySequenceTakesBothRingsWithTheirFists) {
    FloatingFists* power = TakeFists(6);
    // Copied before the power is torn down, since the power's own list cannot be relied on to show
    // them afterwards.
    const std::vector<engine::Ref<FistsProjectile>> fists = power->fists;
    const engine::Ref<engine::SceneObject> clockWise = power->clockWiseParent;
    const engine::Ref<engine::SceneObject> counterClockWise = power->counterClockWiseParent;
    power->DestroySequence();
    // Destroyed objects are checked after a frame, as in the rebuild test above.
    Step();
    EXPECT_FALSE(clockWise);
    EXPECT_FALSE(counterClockWise);
    EXPECT_EQ(Alive(fists), 0);
}

} // namespace
} // namespace game::testing
