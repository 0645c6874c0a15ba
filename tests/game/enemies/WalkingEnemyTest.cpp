/*
 * Drives melee and ranged enemies through a simulated world frame by frame and checks when they
 * attack, whether they hurt the player and where they stop. SpawnStanding places an enemy without
 * an agent, so the distance changes only when a test moves it, while the tests on the mesh add a
 * NavMeshAgent and let it walk. Results are read from the traced events, the Animator and the
 * player's health. Frame counts assume 50 frames a second. Tests that look at damage call
 * PastTheStartShield first, because the shield would swallow the hits.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Projectile.h"
#include "game/enemies/WindUpTell.h"

#include "tests/game/enemies/EnemyFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Reads and writes the bullet's protected settings.
struct ProjectilePeek : Projectile {
    // A derived class may name a protected member only through itself, but the result is still a
    // pointer to a member of Projectile, so it can be applied to a plain Projectile without a
    // cast.
    static int Damage(const Projectile& p) { return p.*(&ProjectilePeek::damageOnHit); }
    static void SetBody(Projectile& p, engine::Rigidbody* body) { p.*(&ProjectilePeek::rb) = body; }
};

float Horizontal(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

enum class Kind { Melee, Ranged };

class WalkingEnemyTest : public EnemyFixture {
protected:
    // An enemy without an agent (it stays where it is put) and, for the ranged one, a bullet
    // template and a muzzle.
    EnemyBase* SpawnStanding(Kind kind, const Vec3& offset, float reach, float attackSpeed) {
        const Vec3 at = Position() + offset;
        if (kind == Kind::Melee) {
            return Spawn<TestMelee>(at, [&](TestMelee& e) {
                e.minAttackDistance = reach;
                e.attackSpeed = attackSpeed;
            });
        }
        return Spawn<TestRanged>(at, [&](TestRanged& e) {
            e.minAttackDistance = reach;
            e.attackSpeed = attackSpeed;
            Arm(e);
        });
    }

    void Arm(RangedEnemy& e) {
        engine::SceneObject* bullet = world().CreateTemplate("Bullet");
        auto* projectile = bullet->AddComponent<Projectile>();
        ProjectilePeek::SetBody(*projectile, bullet->AddComponent<engine::Rigidbody>());
        e.projectileTemplate = projectile;
        engine::SceneObject* muzzle = world().CreateStaged("Muzzle", &e.gameObject());
        muzzle->transform().setLocalPosition({0, 1, 0.5f});
        e.bulletParent = muzzle;
    }

    // The player's start XP levels it up after 1 s, shielding it until a power is chosen.
    void PastTheStartShield() {
        // 55 frames are 1.1 s, just past the level-up at 1 s; raising the event any earlier would
        // come before there is a shield to end.
        Step(55);
        PlayerLevelSystem::OnEndChoosePower.Raise();
    }

    int Hits(Kind kind) { return events[kind == Kind::Melee ? "attack" : "shot"]; }
    static engine::Animator& Anim(EnemyBase* e) { return *e->gameObject().GetComponent<engine::Animator>(); }
};

// ---- Reach and range on the ground plane ----------------------------------------------------

struct ReachCase {
    const char* name;
    Kind kind;
    float reach;
    Vec3 offset;
    bool attacking;
};

class ReachTest : public WalkingEnemyTest, public ::testing::WithParamInterface<ReachCase> {};

// One frame is enough, because the flag is decided from the distance in that frame and not from
// the gathered attack time.
TEST_P(ReachTest, AttacksWithinTheHorizontalDistance) {
    const ReachCase& c = GetParam();
    EnemyBase* enemy = SpawnStanding(c.kind, c.offset, c.reach, 1.0f);
    Anim(enemy).SetBool("isAttack", !c.attacking); // the frame must set it
    Step();
    EXPECT_EQ(Anim(enemy).GetBool("isAttack"), c.attacking);
}

// The boundary itself counts as in reach. Height is ignored: {0.6, 4, 0.8} lies hypot(0.6, 0.8) =
// 1 away on the ground though over 4 in space, and {0, -2, 6} lies 6 away though about 6.3 in
// space.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachTest,
    ::testing::Values(ReachCase{"MeleeExactlyAtReach", Kind::Melee, 1.0f, {1, 0, 0}, true},
                      ReachCase{"MeleeAHairBeyond", Kind::Melee, 1.0f, {1.001f, 0, 0}, false},
                      ReachCase{"MeleeHeightDoesNotCount", Kind::Melee, 1.0f, {0.6f, 4, 0.8f}, true},
                      ReachCase{"RangedAtRange", Kind::Ranged, 6.0f, {0, -2, 6}, true},
                      ReachCase{"RangedBeyondRange", Kind::Ranged, 6.0f, {6.01f, 0, 0}, false}),
    [](const ::testing::TestParamInfo<ReachCase>& param) { return std::string(param.param.name); });

// ---- Attack timing --------------------------------------------------------------------------

// attackSpeed 0.8: an interval of 1.25 s, passed on the 63rd frame of 1/50 s.
constexpr int kFramesPerHit = 63;

struct TimingCase {
    const char* name;
    Kind kind;
    int framesIn;
    int framesOut;
    // Counted from the return: a melee enemy that has gathered 40 frames needs 63 - 40 = 23 more,
    // a ranged one the full 63 again.
    int framesToHitAfterReturn;
};

class AttackTimingTest : public WalkingEnemyTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AttackTimingTest, GatheredTimeIsKeptOrResetWhenThePlayerLeaves) {
    const TimingCase& c = GetParam();
    const Vec3 inside{0.5f, 0, 0};
    const Vec3 outside{5, 0, 0};
    EnemyBase* enemy = SpawnStanding(c.kind, inside, 1.0f, 0.8f);
    Step(c.framesIn);
    EXPECT_EQ(Hits(c.kind), 0);
    enemy->transform().setPosition(Position() + outside);
    Step(c.framesOut);
    enemy->transform().setPosition(Position() + inside);
    EXPECT_EQ(FramesUntilIncrease([&] { return Hits(c.kind); }), c.framesToHitAfterReturn);
    // The interval starts from zero after a hit. 1.25 s are 62.5 frames, so if the half frame left
    // over were carried on, the second hit would come after about 62 frames instead of 63.
    EXPECT_EQ(FramesUntilIncrease([&] { return Hits(c.kind); }), kFramesPerHit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttackTimingTest,
    ::testing::Values(TimingCase{"MeleeFromTheStart", Kind::Melee, 0, 0, kFramesPerHit},
                      TimingCase{"MeleeKeepsItsTime", Kind::Melee, 40, 10, kFramesPerHit - 40},
                      TimingCase{"RangedFromTheStart", Kind::Ranged, 0, 0, kFramesPerHit},
                      TimingCase{"RangedStartsOver", Kind::Ranged, 40, 10, kFramesPerHit}),
    [](const ::testing::TestParamInfo<TimingCase>& param) { return std::string(param.param.name); });

TEST_F(WalkingEnemyTest, MeleeHitDamagesThePlayer) {
    PastTheStartShield();
    auto* enemy = static_cast<MeleeEnemy*>(SpawnStanding(Kind::Melee, {0.5f, 0, 0}, 1.0f, 0.8f));
    enemy->hitDamage = 3;
    // Exactly one interval, so one blow of 3 lands and 20 health become 17.
    Step(kFramesPerHit);
    EXPECT_EQ(player->currentHealth, 17);
}

TEST_F(WalkingEnemyTest, FrozenMeleeKeepsAimingWithoutHittingAndResumesWithItsTime) {
    auto* enemy = static_cast<MeleeEnemy*>(SpawnStanding(Kind::Melee, {0.5f, 0, 0}, 1.0f, 0.8f));
    Step(40);
    enemy->Freeze(1.0f);
    // About 51 frozen frames leave some 9 free ones, which with the 40 from before make 49 of the
    // 63 needed, so there must be no hit yet.
    Step(60); // the freeze ends after about 51 frames
    EXPECT_EQ(Hits(Kind::Melee), 0);
    EXPECT_TRUE(Anim(enemy).GetBool("isAttack"));
    EXPECT_TRUE(enemy->canAttack);
    const int frames = FramesUntilIncrease([&] { return Hits(Kind::Melee); });
    // A range, since the exact frame on which the freeze ends is not fixed here. With 40 frames
    // kept, at most 23 remain; an enemy that had lost them would need about 63 - 9 = 54.
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, kFramesPerHit - 40);
}

// ---- The wind-up before a blow --------------------------------------------------------------

// windUp 0.3 s of the 1.25 s interval: the tell starts on the 48th frame, the blow on the 63rd.
constexpr int kFramesToWindUp = 48;

TEST_F(WalkingEnemyTest, AMeleeBlowIsToldForItsLastTenthsOfASecond) {
    auto* enemy = static_cast<TestMelee*>(SpawnStanding(Kind::Melee, {0.5f, 0, 0}, 1.0f, 0.8f));
    engine::SceneObject* body = world().CreateStaged("Body", &enemy->gameObject());
    body->transform().setLocalScale({1, 2, 1});
    auto* tell = enemy->gameObject().AddComponent<WindUpTell>();
    Step();
    // The single Step above already used one frame, so the wind-up of frame 48 is 47 frames away.
    EXPECT_EQ(FramesUntilIncrease([&] { return events["windUp"]; }), kFramesToWindUp - 1);
    EXPECT_EQ(Hits(Kind::Melee), 0);
    Step(8);
    EXPECT_TRUE(tell->Active());
    EXPECT_LT(body->transform().localScale().y, 2.0f) << "the body squashes while the blow comes";
    EXPECT_EQ(FramesUntilIncrease([&] { return Hits(Kind::Melee); }), kFramesPerHit - kFramesToWindUp - 8);
    EXPECT_FALSE(tell->Active());
    EXPECT_EQ(body->transform().localScale(), Vec3(1, 2, 1));
}

TEST_F(WalkingEnemyTest, LeavingTheReachDuringTheWindUpEscapesTheBlowAndTheNextOneWindsUpAfresh) {
    PastTheStartShield();
    EnemyBase* enemy = SpawnStanding(Kind::Melee, {0.5f, 0, 0}, 1.0f, 0.8f);
    Step(kFramesToWindUp + 5);
    ASSERT_EQ(events["windUp"], 1);
    enemy->transform().setPosition(Position() + Vec3(3, 0, 0)); // the player has dashed away
    // The blow would have fallen on the tenth of these frames, so the enemy must notice the escape
    // before its time runs out.
    Step(10);
    EXPECT_EQ(events["blowEscaped"], 1);
    EXPECT_EQ(Hits(Kind::Melee), 0);
    EXPECT_EQ(player->currentHealth, player->maxHealth);
    // The gathered time behaves as if set back to the start of the wind-up, neither kept nor
    // cleared: kept, the blow would come after at most 10 frames, cleared, after 63. The 15 frames
    // of wind-up only reach the interval and the blow needs to pass it, hence the 16th.
    enemy->transform().setPosition(Position() + Vec3(0.5f, 0, 0));
    // Back in reach the whole wind-up shows again before the blow (15 frames of 1/50 s).
    EXPECT_EQ(FramesUntilIncrease([&] { return Hits(Kind::Melee); }), 16);
    EXPECT_EQ(events["windUp"], 2);
}

// ---- On the mesh ----------------------------------------------------------------------------

TEST_F(WalkingEnemyTest, MeleeChasesIntoReachAndHits) {
    PastTheStartShield();
    TestMelee* enemy = Spawn<TestMelee>({-6, 0, 0}, [](TestMelee& e) {
        e.agent = e.gameObject().AddComponent<engine::NavMeshAgent>();
        e.baseSpeed = 4.0f;
    });
    EXPECT_EQ(enemy->agent->speed, 4.0f);
    Step(250);
    EXPECT_LE(Horizontal(enemy->transform().position(), Position()), 1.0f);
    EXPECT_LT(player->currentHealth, 20);
}

TEST_F(WalkingEnemyTest, RangedKeepsItsDistanceAndShootsAtThePlayer) {
    TestRanged* enemy = Spawn<TestRanged>({-8, 0, 0}, [&](TestRanged& e) {
        e.agent = e.gameObject().AddComponent<engine::NavMeshAgent>();
        e.minAttackDistance = 3.0f;
        e.attackSpeed = 2.0f;
        e.bulletSpeed = 7.0f;
        e.hitDamage = 4;
        Arm(e);
    });
    Step(200);
    const float distance = Horizontal(enemy->transform().position(), Position());
    EXPECT_LE(distance, 3.0f);
    EXPECT_GT(distance, 1.5f);
    EXPECT_GE(events["shot"], 1);
    const std::vector<Projectile*> bullets = world().FindObjectsOfType<Projectile>();
    ASSERT_FALSE(bullets.empty());
    const Projectile& bullet = *bullets.back();
    EXPECT_EQ(ProjectilePeek::Damage(bullet), 4);
    const Vec3 toPlayer = glm::normalize(Position() - enemy->transform().position());
    // 0.99 allows about 8 degrees, since the bullet starts at the muzzle, a little away from the
    // enemy's own position that toPlayer is measured from.
    EXPECT_GT(glm::dot(bullet.transform().forward(), toPlayer), 0.99f);
    const Vec3 velocity = bullet.GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(velocity), 7.0f, 1e-3f);
}

// Enemies that reach the player stand where they stopped: the crowd does not push one of them back
// out of reach, so each hits at its own cadence however many stand around the player.
class CrowdAtThePlayerTest : public WalkingEnemyTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrowdAtThePlayerTest, EveryEnemyInReachHitsAtItsAttackSpeed) {
    const int count = GetParam();
    std::map<std::string, std::vector<int>> hitFrames;
    int frame = 0;
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
        if (event == "attack") {
            hitFrames[fields["attacker"].get<std::string>()].push_back(frame);
        }
    });
    player->maxHealth = player->currentHealth = 1000000;
    PastTheStartShield();
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count) + 0.3f;
        // The name is the key in hitFrames, so it must differ between enemies or their hits would
        // be merged into one list.
        const std::string name = "Enemy " + std::to_string(i);
        Spawn<TestMelee>(
            {3.5f * std::cos(angle), 0, 3.5f * std::sin(angle)},
            [](TestMelee& e) {
                e.agent = e.gameObject().AddComponent<engine::NavMeshAgent>();
                e.agent->radius = 0.45f;
                e.minAttackDistance = 1.4f;
                e.attackSpeed = 0.8f;
            },
            name.c_str());
    }
    for (; frame < 900; ++frame) {
        Step();
    }
    // The sink holds references to hitFrames and frame, so it has to go before they do, and before
    // the ASSERT below can leave the test early.
    engine::Trace::SetSink({});
    ASSERT_EQ(static_cast<int>(hitFrames.size()), count);
    for (const auto& [attacker, frames] : hitFrames) {
        ASSERT_GE(frames.size(), 5u) << attacker;
        // From the second hit on the enemy stands in reach: one hit every interval, no frame lost.
        for (std::size_t i = 2; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i] - frames[i - 1], kFramesPerHit) << attacker << " hit " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, CrowdAtThePlayerTest, ::testing::Values(2, 5),
                         [](const auto& param) { return std::to_string(param.param) + "Enemies"; });

// A start of gameplay sets the initial screen without the state hook the agents hear: a chaser
// once kept walking through it and stood beside the player when play began.
TEST_F(WalkingEnemyTest, OutsidePlayingAChaserStandsWhereItIs) {
    TestMelee* enemy = Spawn<TestMelee>({-6, 0, 0}, [](TestMelee& e) {
        e.agent = e.gameObject().AddComponent<engine::NavMeshAgent>();
        e.baseSpeed = 4.0f;
    });
    Step(20);
    const Vec3 before = enemy->transform().position();
    ASSERT_GT(Horizontal(before, Vec3(-6, 0, 0)), 0.5f) << "it chases while Playing";
    GameManager::Instance()->gameStateVariable->SetValue(GameState::InitialScreen);
    // At speed 4 a chaser could cover up to 6 m in these 1.5 s and would reach the player; the 0.3
    // only allows for coming to rest.
    Step(75);
    EXPECT_LT(Horizontal(enemy->transform().position(), before), 0.3f);
}

TEST_F(WalkingEnemyTest, PauseDisablesTheAgentOnTheMeshAndPlayingEnablesIt) {
    TestMelee* enemy = Spawn<TestMelee>(
        {-6, 0, 0}, [](TestMelee& e) { e.agent = e.gameObject().AddComponent<engine::NavMeshAgent>(); });
    Step(5);
    ASSERT_TRUE(enemy->agent->isOnNavMesh());
    // No frame is run between the change of state and the check, so the agent must be switched
    // within the call itself.
    GameManager::Instance()->ChangeGameState(GameState::Paused);
    EXPECT_FALSE(enemy->agent->enabled());
    GameManager::Instance()->ChangeGameState(GameState::Playing);
    EXPECT_TRUE(enemy->agent->enabled());
}

TEST_F(WalkingEnemyTest, DeathStopsTheEnemyAndRemovesItTwoSecondsLater) {
    TestMelee* enemy = Spawn<TestMelee>(
        {-6, 0, 0}, [](TestMelee& e) { e.agent = e.gameObject().AddComponent<engine::NavMeshAgent>(); });
    Step(5);
    // The raw pointer dangles once the enemy is removed; the Ref turns false then, and does not
    // keep the enemy alive.
    const engine::Ref<MeleeEnemy> ref(enemy);
    // Everything up to the trigger is checked without a frame in between, so death must take
    // effect within Damage.
    enemy->Damage(1000);
    EXPECT_FALSE(enemy->canMove);
    EXPECT_FALSE(enemy->canAttack);
    EXPECT_FALSE(enemy->agent->enabled());
    EXPECT_FALSE(Anim(enemy).GetBool("isAttack"));
    EXPECT_EQ(Anim(enemy).lastTrigger(), "die");
    // 90 frames are 1.8 s and 20 more make 2.2 s, which brackets the removal at 2 s.
    Step(90);
    EXPECT_TRUE(ref);
    Step(20);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace game::testing
