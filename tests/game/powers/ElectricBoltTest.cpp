/*
 * Fires the bolt by hand or lets its cooldown do it, then checks which enemies the chain struck,
 * the path it drew, the effect travelling along it and the growth by upgrades. What happened is
 * read back from the recorded powerFire events, from enemy health and from the bolt's own fields.
 * Enemies need one frame after they are made before a bolt can find them, so the tests step
 * between making and firing. The power is taken in the constructor, which makes it the first of
 * its six choices.
 */
#include "game/powers/ElectricBolt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/effects/ParticleEffect.h"

#include "tests/game/powers/PowerFixture.h"
#include "tests/support/VectorNear.h"

namespace game::testing {
namespace {

class ElectricBoltTest : public PowerFixture {
protected:
    ElectricBoltTest() { bolt = Take<ElectricBolt>("Bolt"); }

    // Fires one bolt now and names the enemies it hit, in chain order.
    std::vector<std::string> Fire() {
        // The count tells a new event from an old one: if this activation logs nothing, the result
        // is empty and not the names struck by the previous bolt.
        const std::size_t before = Events("powerFire").size();
        bolt->RecursiveActivation();
        const std::vector<nlohmann::json> fired = Events("powerFire");
        std::vector<std::string> hit;
        if (fired.size() > before) {
            for (const auto& name : fired.back()["hit"]) {
                hit.push_back(name.get<std::string>());
            }
        }
        return hit;
    }

    ElectricBolt* bolt = nullptr;
};

struct ChainCase {
    std::string name;
    int bounces;
    std::vector<std::pair<std::string, engine::Vec3>> enemies; // made in this order
    std::vector<std::string> hit;
};

TEST_F(ElectricBoltTest, ChainJumpsToTheNearestUnhitLivingEnemyOnTheGround) {
    ASSERT_TRUE(loaded) << report;
    // The player stands at the origin. In the second case A is 2 m away; from A, B is 3 m and C 7
    // m, and from B, C is 4 m, so the order is A, B, C although C was made before B. In the height
    // case High is 2 m away on the ground against 2.5 m for Low, but about 4.5 m away if height
    // counted.
    const std::vector<ChainCase> cases = {
        {"only the nearer of two", 1, {{"Far", {4, 0, 0}}, {"Near", {0, 0, 3}}}, {"Near"}},
        {"each link from the last enemy",
         3,
         {{"A", {2, 0, 0}}, {"C", {2, 0, 7}}, {"B", {2, 0, 3}}},
         {"A", "B", "C"}},
        {"a tie goes to the first in query order",
         1,
         {{"First", {3, 0, 0}}, {"Second", {-3, 0, 0}}},
         {"First"}},
        {"height does not count", 1, {{"Low", {2.5f, 0, 0}}, {"High", {0, 4, 2}}}, {"High"}},
        {"out of range: nobody", 2, {{"Away", {6, 0, 0}}}, {}},
        {"one enemy for two links: hit once", 2, {{"Lone", {1, 0, 1}}}, {"Lone"}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TestEnemy*> made;
        for (const auto& [name, at] : c.enemies) {
            made.push_back(Foe(at, name.c_str()));
        }
        Step(); // colliders in the physics world
        bolt->bounces = c.bounces;
        EXPECT_EQ(Fire(), c.hit);
        for (TestEnemy* enemy : made) {
            const bool wasHit =
                std::find(c.hit.begin(), c.hit.end(), enemy->gameObject().name()) != c.hit.end();
            // One strike takes 5, so an enemy struck twice would show 90. This is what proves that
            // Lone, alone with two links to fill, is not struck again.
            EXPECT_EQ(enemy->currentHealth, wasHit ? 95 : 100) << enemy->gameObject().name();
            world().Destroy(&enemy->gameObject());
        }
        // Lets the destroyed enemies go before the next case makes its own; a leftover could be
        // taken as a link of the next chain.
        Step();
    }
}

TEST_F(ElectricBoltTest, PathRunsAtHeightOneAndTheEffectTravelsItThenStops) {
    ASSERT_TRUE(loaded) << report;
    Foe({0, 0, 2}, "A");
    Foe({0, 0, 4.5f}, "B");
    Step();
    ASSERT_EQ(Fire(), (std::vector<std::string>{"A", "B"}));
    // One point for the player and one for each enemy struck, all lifted to height 1.
    const std::vector<engine::Vec3> expected{{0, 1, 0}, {0, 1, 2}, {0, 1, 4.5f}};
    ASSERT_EQ(bolt->lastPath().size(), 3u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        test::ExpectVecNear(bolt->lastPath()[i], expected[i]);
    }
    engine::ParticleEffect* chain = bolt->currentParticle.get();
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->isPlaying());
    // The cast cuts off a part frame, so one more is added to be sure the whole duration has
    // passed.
    Step(static_cast<int>(bolt->shockChainDuration / 0.02f) + 1);
    test::ExpectVecNear(chain->transform().position(), expected.back());
    EXPECT_FALSE(chain->isPlaying());
}

TEST_F(ElectricBoltTest, DeadEnemiesAreSkippedAndCooldownRestartsWithNobodyInRange) {
    ASSERT_TRUE(loaded) << report;
    TestEnemy* dead = Foe({0, 0, 1}, "Dead");
    Foe({0, 0, 3}, "Alive");
    Step();
    dead->Damage(1000);
    // With a single link only the first choice matters: Dead at 1 m is nearer than Alive at 3 m
    // and would be the name returned if the dead counted.
    bolt->bounces = 1;
    EXPECT_EQ(Fire(), (std::vector<std::string>{"Alive"}));

    // The shared cooldown: with the default 2 s, a bolt about every 100 frames of 0.02 s (the float
    // sum of a hundred 0.02 s may fall a hair short of 2).
    bolt->elapsedTime = 0.0f;
    const std::size_t before = Events("powerFire").size();
    // 99 frames make 1.98 s, still short of the cooldown.
    Step(99);
    EXPECT_EQ(Events("powerFire").size(), before);
    Step(2);
    EXPECT_EQ(Events("powerFire").size(), before + 1);
    // The bolt came on frame 100 or 101, so at most one frame of 0.02 s has been counted since.
    EXPECT_LT(bolt->elapsedTime, 0.03f) << "counting again";
}

TEST_F(ElectricBoltTest, UpgradesLengthenTheChainAndTheEvolutionSwapsTheEffect) {
    ASSERT_TRUE(loaded) << report;
    std::vector<int> lengths{bolt->bounces};
    // A Ref reads false once its object is destroyed, so this copy can tell later whether the
    // first effect is gone.
    const engine::Ref<engine::ParticleEffect> first = bolt->currentParticle;
    ASSERT_TRUE(first);
    // Choice 1 was made in the constructor. Choices 2 to 5 add one link each, and choice 6 is the
    // evolution, which goes from 6 to 12.
    for (int choice = 2; choice <= 6; ++choice) {
        bolt->UpgradePower();
        lengths.push_back(bolt->bounces);
    }
    EXPECT_EQ(lengths, (std::vector<int>{2, 3, 4, 5, 6, 12}));
    Step();
    EXPECT_NE(bolt->currentParticle.get(), nullptr);
    EXPECT_FALSE(first) << "the bolt's effect is removed at the evolution";
}

} // namespace
} // namespace game::testing
