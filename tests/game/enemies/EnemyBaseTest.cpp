/*
 * Checks what stuns, knock-backs and death do to a single enemy, using a test enemy whose Update
 * only advances its timers. Most behaviour is written as case tables: a case spawns an enemy,
 * steps one frame so that it is set up, applies the action and steps past its duration before
 * looking at the outcome. Results are read from the enemy's own state, from its transform and
 * materials, and from the trace events the fixture counts. Times are given in frames of 1/50 s, so
 * a duration of 1 s covers about 50 steps.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/effects/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/Timer.h"
#include "game/player/XpPickup.h"

#include "tests/game/enemies/EnemyFixture.h"
#include "tests/support/DetailTrace.h"

namespace game::testing {
namespace {

using engine::Vec3;

// ---- Stuns stacking -------------------------------------------------------------------------

struct StunOp {
    // Must not decrease within a case: the test waits for the next entry's exact frame, so one
    // listed too late would never run and would hold back those behind it.
    int frame; // applied after this many frames
    bool freeze;
    float duration;
    const char* identifier; // knock-back only
    Vec3 direction;         // knock-back only
};

struct StunCheck {
    int frame;
    // Compared as a sorted list with duplicates kept, so two knock-backs running side by side need
    // two entries here.
    std::vector<std::string> stuns;
    bool canMove;
};

struct StunCase {
    const char* name;
    std::vector<StunOp> ops;
    std::vector<StunCheck> checks;
};

const Vec3 kLeft{-1, 0, 0};
const Vec3 kForward{0, 0, 1};

class StunStackingTest : public EnemyFixture, public ::testing::WithParamInterface<StunCase> {};

TEST_P(StunStackingTest, EntriesAndActionsFollowTheTimers) {
    const StunCase& c = GetParam();
    // A named object, so that it lives for the whole body; the start and end events counted below
    // depend on it.
    const ::test::DetailTrace detail;
    TestEnemy* enemy = Spawn<TestEnemy>({-3, 0, -2});
    Step();
    std::size_t nextOp = 0;
    int frame = 0;
    for (const StunCheck& check : c.checks) {
        // Frames run up to the check, not past it. An op on the same frame as a check is applied
        // after that check, and one on or after the last check's frame is never applied.
        while (frame < check.frame) {
            // An inner loop, because several ops may share a frame. They run in table order before
            // the step, so an op at frame 25 starts after 25 full frames.
            while (nextOp < c.ops.size() && c.ops[nextOp].frame == frame) {
                const StunOp& op = c.ops[nextOp++];
                if (op.freeze) {
                    enemy->Freeze(op.duration);
                } else {
                    enemy->KnockBack(op.direction, 1.0f, op.duration, op.identifier);
                }
            }
            Step();
            ++frame;
        }
        // Restart example: a freeze of 1 s at frame 0 would end near frame 50. Frozen again for 2
        // s at frame 25 it ends near frame 125, so it is still listed at 100 and gone at 150.
        EXPECT_EQ(Sorted(enemy->stunIdentifiers), Sorted(check.stuns)) << "frame " << check.frame;
        EXPECT_EQ(enemy->canMove, check.canMove) << "frame " << check.frame;
        EXPECT_EQ(enemy->canAttack, check.canMove) << "frame " << check.frame;
        // Each entry's start and end is traced at the detail level.
        EXPECT_EQ(events["stunStart"] - events["stunEnd"], static_cast<int>(check.stuns.size()))
            << "frame " << check.frame;
    }
    // Guards the difference above, which would also be 0 for the final empty list if no event had
    // been traced at all.
    EXPECT_GE(events["stunStart"], 1);
}

// Frames are 1/50 s: frame 50 is 1 s after the first stun.
INSTANTIATE_TEST_SUITE_P(
    Cases, StunStackingTest,
    ::testing::Values(
        StunCase{"FreezeAgainRestartsWithTheLongerDuration",
                 {{0, true, 1.0f, "", {}}, {25, true, 2.0f, "", {}}},
                 {{10, {"Freeze"}, false}, {100, {"Freeze"}, false}, {150, {}, true}}},
        StunCase{"SameIdentifierKnockBackRestartsWithoutASecondEntry",
                 {{0, false, 1.0f, "Fist_KnockBack", kLeft}, {25, false, 2.0f, "Fist_KnockBack", kLeft}},
                 {{30, {"KnockBack"}, false}, {100, {"KnockBack"}, false}, {150, {}, true}}},
        StunCase{"OtherIdentifierKnockBackRunsBeside",
                 {{0, false, 1.0f, "A", kLeft}, {0, false, 3.0f, "B", kForward}},
                 {{25, {"KnockBack", "KnockBack"}, false}, {75, {"KnockBack"}, false}, {200, {}, true}}},
        StunCase{"KnockBackEndingFirstLeavesTheFreeze",
                 {{0, false, 1.0f, "A", kLeft}, {0, true, 3.0f, "", {}}},
                 {{25, {"Freeze", "KnockBack"}, false}, {75, {"Freeze"}, false}, {200, {}, true}}},
        StunCase{"FreezeEndingFirstLeavesTheKnockBack",
                 {{0, true, 1.0f, "", {}}, {0, false, 3.0f, "A", kLeft}},
                 {{25, {"Freeze", "KnockBack"}, false}, {75, {"KnockBack"}, false}, {200, {}, true}}}),
    [](const ::testing::TestParamInfo<StunCase>& param) { return std::string(param.param.name); });

// ---- Freeze look ----------------------------------------------------------------------------

class EnemyBaseTest : public EnemyFixture {};

TEST_F(EnemyBaseTest, FreezeFrostsOnlyThisEnemysMaterialInstancesUntilItEnds) {
    // One asset shared by both renderers. The frost has to go to each renderer's own instance, or
    // every other object using the asset would frost as well.
    auto* stone = world().assets().Create<engine::Material>("Stone");
    engine::MeshRenderer* plain = nullptr;
    engine::SkinnedMeshRenderer* skinned = nullptr;
    engine::ParticleEffect* fx = nullptr;
    // The setup runs before the enemy is activated, so the renderers and the effect already exist
    // when it collects its materials. The captured pointers are filled in by then, since Spawn
    // calls the setup before it returns.
    TestEnemy* enemy = Spawn<TestEnemy>({-3, 0, -2}, [&](TestEnemy& e) {
        plain = e.gameObject().AddComponent<engine::MeshRenderer>();
        plain->sharedMaterial = stone;
        engine::SceneObject* body = world().CreateStaged("Body", &e.gameObject());
        skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->sharedMaterial = stone;
        fx = e.gameObject().AddComponent<engine::ParticleEffect>();
        e.freezeFX = fx;
    });
    Step();
    ASSERT_EQ(enemy->enemyMaterials.size(), 2u);
    // The plain renderer was added first, so this order comes from the collecting code and not
    // from the order of creation.
    EXPECT_EQ(enemy->enemyMaterials[0].get(), skinned->currentMaterial()); // skinned mesh first
    EXPECT_EQ(enemy->enemyMaterials[1].get(), plain->currentMaterial());

    enemy->Freeze(1.0f);
    EXPECT_EQ(skinned->currentMaterial()->GetFloat("_Frostlevel"), 1.0f);
    EXPECT_EQ(plain->currentMaterial()->GetFloat("_Frostlevel"), 1.0f);
    // The asset never gained the property, which shows that the values above were written to
    // instances.
    EXPECT_FALSE(stone->HasFloat("_Frostlevel"));
    EXPECT_EQ(enemy->anim->lastTrigger(), "frozen");
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(enemy->HasTimer("frozenTimer"));
    EXPECT_EQ(events["freeze"], 1);

    // 1.2 s, enough for the 1 s freeze to run out and its end to undo the look.
    Step(60);
    EXPECT_EQ(skinned->currentMaterial()->GetFloat("_Frostlevel"), 0.0f);
    EXPECT_EQ(plain->currentMaterial()->GetFloat("_Frostlevel"), 0.0f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(enemy->canMove);
}

// ---- Knock-back search ----------------------------------------------------------------------

struct KnockCase {
    const char* name;
    Vec3 start;
    Vec3 direction;
    float distance;
    std::optional<float> slide; // none: dropped
    // Expected in the log when the push is dropped; left empty and not read when it slides.
    const char* message;
};

class KnockBackSearchTest : public EnemyFixture, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(KnockBackSearchTest, SlidesAsFarAsTheMeshAllowsOrDrops) {
    const KnockCase& c = GetParam();
    TestEnemy* enemy = Spawn<TestEnemy>(c.start);
    Step();
    // Taken after the first frame and not from the case's start, so a shift during setup would not
    // be counted as part of the slide.
    const Vec3 origin = enemy->transform().position();
    const engine::Quat turn = enemy->transform().rotation();
    enemy->KnockBack(c.direction, c.distance, 0.5f, "Push");
    // 0.8 s against a push of 0.5 s, so the slide and its stun are both over when the end position
    // is read.
    Step(40);
    const Vec3 end = enemy->transform().position();
    if (c.slide) {
        // The slide can be shorter than the distance asked for. From x = 3.2 and x = 3.1 the edge
        // is 1.2 and 1.3 away, yet both expect a slide of 1 for a push of 3: the distance is not
        // cut exactly at the edge.
        const Vec3 expected = origin + c.direction * *c.slide;
        EXPECT_NEAR(end.x, expected.x, 1e-3f);
        EXPECT_NEAR(end.z, expected.z, 1e-3f);
        // Facing back toward where it was pushed from.
        EXPECT_NEAR(glm::dot(enemy->transform().forward(), -c.direction), 1.0f, 1e-3f);
        EXPECT_EQ(events["knockBack"], 1);
    } else {
        // Exact equality on purpose: a dropped push must not move or turn the enemy at all, not
        // even by a rounding error.
        EXPECT_EQ(end, origin);
        EXPECT_EQ(enemy->transform().rotation(), turn);
        EXPECT_FALSE(enemy->HasTimer("Push"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.message));
        EXPECT_EQ(events["knockBack"], 0);
    }
    // Holds on both paths: a finished push has removed its stun, and a dropped one must not leave
    // a stun that no timer would ever end.
    EXPECT_TRUE(enemy->stunIdentifiers.empty());
    EXPECT_TRUE(enemy->canMove);
}

// The walkable edge of the wall is at x = 4.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnockBackSearchTest,
    ::testing::Values(
        KnockCase{"ClearPathGoesTheWholeDistance", {0, 0, -3}, {-1, 0, 0}, 2.0f, 2.0f, ""},
        KnockCase{"WallAtOnePointTwoSlidesOne", {3.2f, 0, -3}, {1, 0, 0}, 3.0f, 1.0f, ""},
        KnockCase{"WallAtOnePointThreeStillSlidesOne", {3.1f, 0, -3}, {1, 0, 0}, 3.0f, 1.0f, ""},
        KnockCase{
            "TooShortFromTheStart", {0, 0, -3}, {-1, 0, 0}, 0.4f, std::nullopt, "knockBack is too short!"},
        KnockCase{"ShortenedBelowTheMinimum",
                  {4.2f, 0, -3},
                  {1, 0, 0},
                  0.7f,
                  std::nullopt,
                  "knockBack is too short!"},
        KnockCase{"RunsOutOfAttempts", {3.2f, 0, -3}, {1, 0, 0}, 100.0f, std::nullopt, "max attempts"}),
    [](const ::testing::TestParamInfo<KnockCase>& param) { return std::string(param.param.name); });

TEST_F(EnemyBaseTest, KnockBackSlidesByProgressNotAtOnce) {
    TestEnemy* enemy = Spawn<TestEnemy>({0, 0, -3});
    Step();
    const float startX = enemy->transform().position().x;
    enemy->KnockBack({-1, 0, 0}, 2.0f, 1.0f, "Push");
    Step(25); // half the duration
    const float halfway = startX - enemy->transform().position().x;
    // Half of the 2 units is 1, give or take 0.2. A jump at the start would already show 2 here,
    // and one at the end 0.
    EXPECT_GT(halfway, 0.8f);
    EXPECT_LT(halfway, 1.2f);
}

// ---- Death and XP ---------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool dropXpPickup;
    bool forced;
    std::size_t pickups;
    int xpGiven;
};

class EnemyDeathTest : public EnemyFixture, public ::testing::WithParamInterface<DeathCase> {
protected:
    // The event is static and outlives the test, while the handler writes to a local of the test
    // body. Removing it here also covers a body left early by a failed ASSERT.
    ~EnemyDeathTest() override { PlayerLevelSystem::OnEnemyKilled.Remove(this); }
};

TEST_P(EnemyDeathTest, XpGoesToAPickupOrThePlayerUnlessForced) {
    const DeathCase& c = GetParam();
    int xpGiven = 0;
    PlayerLevelSystem::OnEnemyKilled.Add(this, [&xpGiven](int xp) { xpGiven += xp; });
    // The template carries an XpPickup too, but the cases expect 0 or 1 pickups in total, so the
    // count relies on the search passing over templates.
    engine::SceneObject* pickupTemplate = world().CreateTemplate("XpPickup");
    auto* templatePickup = pickupTemplate->AddComponent<XpPickup>();
    TestEnemy* enemy = Spawn<TestEnemy>({-3, 0, -2}, [&](TestEnemy& e) {
        e.dropXpPickup = c.dropXpPickup;
        e.xpAmount = 7;
        e.XpPickupTemplate = templatePickup;
        e.maxHealth = 50;
    });
    Step();
    if (c.forced) {
        enemy->ForceDeath();
    } else {
        // Exactly the maximum health: reaching 0 is already death.
        enemy->Damage(50);
    }
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_EQ(enemy->anim->lastTrigger(), "die");
    EXPECT_EQ(xpGiven, c.xpGiven);
    const std::vector<XpPickup*> pickups = world().FindObjectsOfType<XpPickup>();
    ASSERT_EQ(pickups.size(), c.pickups);
    if (!pickups.empty()) {
        // The amount has to travel from the enemy to the pickup, since the player is given nothing
        // at this point.
        EXPECT_EQ(pickups.front()->XpAmount(), 7);
        EXPECT_EQ(pickups.front()->transform().position(), enemy->transform().position());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyDeathTest,
                         ::testing::Values(DeathCase{"DropsAPickup", true, false, 1, 0},
                                           DeathCase{"GivesXpStraightAway", false, false, 0, 7},
                                           DeathCase{"ForcedWithPickupGivesNothing", true, true, 0, 0},
                                           DeathCase{"ForcedWithoutPickupGivesNothing", false, true, 0, 0}),
                         [](const ::testing::TestParamInfo<DeathCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(EnemyBaseTest, ForceDeathOutsidePlayingStillMarksTheNextDeathAsGivingNoXp) {
    int xpGiven = 0;
    PlayerLevelSystem::OnEnemyKilled.Add(this, [&xpGiven](int xp) { xpGiven += xp; });
    TestEnemy* enemy = Spawn<TestEnemy>({-3, 0, -2});
    Step();
    // While paused, ForceDeath does not kill, but it still leaves its mark: the ordinary lethal
    // hit after the pause then gives 0 XP.
    GameManager::Instance()->ChangeGameState(GameState::Paused);
    enemy->ForceDeath();
    EXPECT_TRUE(enemy->isAlive);
    GameManager::Instance()->ChangeGameState(GameState::Playing);
    enemy->Damage(1000);
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_EQ(xpGiven, 0);
    PlayerLevelSystem::OnEnemyKilled.Remove(this);
}

TEST_F(EnemyBaseTest, PlayerIsTheControllersInstance) {
    TestEnemy* enemy = Spawn<TestEnemy>({-3, 0, -2});
    // Called on the class, without an enemy, so the lookup cannot depend on anything stored in
    // one.
    EXPECT_EQ(TestEnemy::Player(), PlayerController::Instance());
    EXPECT_EQ(TestEnemy::Player(), player);
    (void)enemy;
}

} // namespace
} // namespace game::testing
