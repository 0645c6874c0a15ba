/*
 * Makes the player dash, mostly through simulated swipes, and checks which enemies the end of the
 * dash freezes, how the trail and burst effects run and how choices change the dash. Freezing has
 * two parts that the enemy positions keep apart: a burst round the point where the dash ends, and
 * three parallel rays along its path. The power changes the shared movement component, so the
 * tests read dash damage and distance there and the freeze range from the power. The first choice
 * is made in the constructor.
 */
#include "game/powers/FrostStep.h"

#include <string>
#include <vector>

#include "engine/effects/ParticleEffect.h"

#include "tests/game/powers/PowerFixture.h"

namespace game::testing {
namespace {

// Where each swipe begins; moving 100 to the left of it gives a dash towards -x.
const engine::Vec2 kScreenCentre{270.0f, 480.0f};

class FrostStepTest : public PowerFixture {
protected:
    FrostStepTest() { frost = Take<FrostStep>("Frost"); }

    // A swipe to the left: the player dashes its full distance west from the origin.
    void DashWest() {
        touch.Press(kScreenCentre);
        Step();
        touch.Move(kScreenCentre - engine::Vec2(100.0f, 0.0f));
        Step();
        // The dash is already under way since the move, so letting go back at the centre does not
        // change its direction.
        touch.Release(kScreenCentre);
        // 30 frames, 0.6 s, are enough for the dash to end and the freeze to follow.
        Step(30);
    }

    // Sorted, because the order of freezing is not being tested. Repeated names are kept, so an
    // enemy frozen twice makes a comparison fail.
    std::vector<std::string> Frozen() const {
        std::vector<std::string> names;
        for (const nlohmann::json& freeze : Events("freeze")) {
            names.push_back(freeze["target"].get<std::string>());
        }
        return Sorted(names);
    }

    // These choices come on top of the one made in the constructor: Choose(5) leads to the
    // evolution.
    void Choose(int times) {
        for (int choice = 0; choice < times; ++choice) {
            Take<FrostStep>("Frost");
        }
    }

    FrostStep* frost = nullptr;
};

struct GrowthCase {
    int choices;
    PowerState state;
    int dashDamage;
    float dashDistance;
    float freezeRange;
};

class FrostStepGrowthTest : public FrostStepTest, public ::testing::WithParamInterface<GrowthCase> {};

// The fixture's dash starts at 2 damage and 5 m.
TEST_P(FrostStepGrowthTest, TakingItAddsDashDamageOnceAndImprovementsLengthenTheDash) {
    ASSERT_TRUE(loaded) << report;
    Choose(GetParam().choices - 1);
    EXPECT_EQ(frost->currentPowerState, GetParam().state);
    EXPECT_EQ(movement->dashDamage, GetParam().dashDamage);
    EXPECT_FLOAT_EQ(movement->dashDistance, GetParam().dashDistance);
    EXPECT_FLOAT_EQ(frost->FreezeRange(), GetParam().freezeRange);
}

// The first choice adds 10 to the damage, 2 to 12, and later ones leave it there. Each improvement
// adds 1 m, so choice 5 has 5 + 4 = 9. The evolution keeps the 9 and widens the freeze from 2 to
// 3.5.
INSTANTIATE_TEST_SUITE_P(Choices, FrostStepGrowthTest,
                         ::testing::Values(GrowthCase{1, PowerState::Base, 12, 5.0f, 2.0f},
                                           GrowthCase{2, PowerState::Improvement, 12, 6.0f, 2.0f},
                                           GrowthCase{5, PowerState::Improvement, 12, 9.0f, 2.0f},
                                           GrowthCase{6, PowerState::Evolution, 12, 9.0f, 3.5f}));

TEST_F(FrostStepTest, TheDashFreezesEveryEnemyNearItsEndOrAlongItsPathOnce) {
    Foe({-2.5f, 0.0f, 0.0f}, "Path"); // crossed by all three rays, beyond the burst
    Foe({-6.0f, 0.0f, 0.0f}, "End");  // in the burst only: the rays stop at 5 m
    Foe({-4.0f, 0.0f, 0.0f}, "Both"); // in the burst and on the rays
    Foe({-2.5f, 0.0f, 3.0f}, "Far");  // neither
    // Its capsule of radius 0.1 spans z from 0.25 to 0.45, beside the middle line, and it stands
    // about 3.5 m from the end, outside the burst of 2 m.
    TestEnemy* aside = Foe({-1.5f, 0.0f, 0.35f}, "Aside");
    aside->gameObject().GetComponent<engine::CapsuleCollider>()->setRadius(0.1f); // one side ray only
    // The two parts treat the dead differently: the burst freezes this one, 1.5 m from the end,
    // while the rays leave out the dead enemy on the path.
    Foe({-5.0f, 0.0f, 1.5f}, "Dead Near")->isAlive = false;
    Foe({-1.0f, 0.0f, -0.2f}, "Dead On Path")->isAlive = false;
    for (TestEnemy* enemy : world().FindObjectsOfType<TestEnemy>()) {
        enemy->gameObject().GetComponent<engine::CapsuleCollider>()->setCenter({0.0f, 1.0f, 0.0f});
    }
    Step();
    DashWest();
    // The distances above only hold if the dash ran its full 5 m.
    ASSERT_NEAR(Position().x, -5.0f, 1e-3f);
    const std::vector<std::string> expected{"Aside", "Both", "Dead Near", "End", "Path"};
    // Both is found by the burst and by the rays but must be listed once.
    EXPECT_EQ(Frozen(), expected);
    const std::vector<nlohmann::json> fired = Events("powerFire");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]["power"], "Frost Step");
    EXPECT_EQ(Sorted(fired[0]["frozen"].get<std::vector<std::string>>()), expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Activating Frost Step"));
    // The dash's own damage, raised by the power, still reaches the enemies on the path.
    EXPECT_EQ(world().Find("Path")->GetComponent<TestEnemy>()->currentHealth, 88);
}

TEST_F(FrostStepTest, TheTrailRunsDuringTheDashAndTheBurstScalesWithTheRadius) {
    const engine::Ref<engine::ParticleEffect> trail = frost->trailFX;
    const engine::Ref<engine::ParticleEffect> burst = frost->freezeFX;
    ASSERT_TRUE(trail);
    ASSERT_TRUE(burst);
    touch.Press(kScreenCentre);
    Step();
    touch.Move(kScreenCentre - engine::Vec2(100.0f, 0.0f));
    // Still in mid-dash: the trail runs from the start, the burst waits for the end.
    Step(3);
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_FALSE(burst->isPlaying());
    touch.Release(kScreenCentre);
    Step(30);
    EXPECT_FALSE(trail->isPlaying());
    EXPECT_TRUE(burst->isPlaying());
    // The scale is 0.2 for each metre of freeze range, so a range of 2 gives 0.4.
    EXPECT_NEAR(burst->transform().localScale().x, 0.4f, 1e-5f);

    Choose(5);
    ASSERT_EQ(frost->currentPowerState, PowerState::Evolution);
    Step();
    EXPECT_FALSE(trail); // the evolution replaced both effects
    EXPECT_FALSE(burst);
    // Triggering a key that is not registered logs an error, so a log without one shows that the
    // new effects were registered under these keys.
    player->TriggerEffect(FrostStep::kEvolvedTrailKey);
    player->TriggerEffect(FrostStep::kEvolvedBurstKey);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Missing key"));
    player->transform().setPosition({0.0f, 0.0f, 0.0f});
    // Gives the second swipe a dash to use, whatever is left after the first.
    movement->dashesAvailable = 1;
    DashWest();
    ASSERT_TRUE(frost->freezeFX);
    EXPECT_NEAR(frost->freezeFX->transform().localScale().x, (2.0f + 1.5f) * 0.2f, 1e-5f);
    EXPECT_EQ(Events("powerFire").back()["radius"], 3.5f);
}

TEST_F(FrostStepTest, TakenAgainAfterAResetItPlaysTheEffectsItLeftBehind) {
    const engine::Ref<engine::ParticleEffect> trail = frost->trailFX;
    const engine::Ref<engine::ParticleEffect> burst = frost->freezeFX;
    player->activePowers.clear(); // as the start of gameplay does, leaving the effects registered
    // The earlier pointer must not be used once the list is cleared, so it is replaced by the new
    // power.
    frost = Take<FrostStep>("Frost");
    ASSERT_NE(frost, nullptr);
    // The same objects, not just equal ones: the new power takes over the registered effects
    // instead of making a second pair.
    EXPECT_EQ(frost->trailFX.get(), trail.get());
    EXPECT_EQ(frost->freezeFX.get(), burst.get());
    DashWest();
    EXPECT_TRUE(burst->isPlaying());
}

struct ReachCase {
    const char* name;
    int improvements;
    std::vector<std::string> frozen;
};

class FrostStepReachTest : public FrostStepTest, public ::testing::WithParamInterface<ReachCase> {};

// A short path of 1 m: the rays still reach the whole current dash distance along it.
TEST_P(FrostStepReachTest, TheRaysReachAsFarAsTheCurrentDashDistance) {
    // The path ends at x = -1 and the burst reaches 2 m from there, to -3, so only the rays can
    // find either enemy.
    Foe({-4.5f, 0.0f, 0.0f}, "Within");
    Foe({-5.8f, 0.0f, 0.0f}, "Beyond");
    for (TestEnemy* enemy : world().FindObjectsOfType<TestEnemy>()) {
        enemy->gameObject().GetComponent<engine::CapsuleCollider>()->setCenter({0.0f, 1.0f, 0.0f});
    }
    Choose(GetParam().improvements);
    Step();
    // No real dash runs here, so the start point, the end point and the caster are set by hand
    // before the activation that would follow a dash.
    player->positionBeforeDash = engine::Vec3(0.0f);
    PlaceAt({-1.0f, 0.0f, 0.0f});
    frost->caster = player;
    frost->AfterDashActivation();
    EXPECT_EQ(Frozen(), GetParam().frozen);
}

// Rays of 5 m reach Within at 4.5 but not Beyond at 5.8; one improvement makes them 6 m and they
// reach both.
INSTANTIATE_TEST_SUITE_P(Distances, FrostStepReachTest,
                         ::testing::Values(ReachCase{"FiveMetres", 0, {"Within"}},
                                           ReachCase{"SixMetres", 1, {"Beyond", "Within"}}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace game::testing
