/*
 * Checks how a launched projectile flies, what it hurts and when it leaves the scene. The fixture
 * supplies both parties: Body puts a tagged sphere on the ground line, and Launch starts a
 * projectile at x = -4, so that stepping the world carries one into the other. The contact tests
 * read the outcome from the target's health and from a Ref, which turns false once the projectile
 * is gone. A step is 1/60 s, so a speed of 10 covers 1 unit in 6 steps.
 */
#include "game/core/Projectile.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "tests/game/core/CoreFixture.h"

namespace game::testing {
namespace {

// Republishes base members through using declarations, so tests can set and read them directly
// while the behaviour stays that of Projectile.
class TestProjectile : public Projectile {
public:
    using Projectile::damageOnHit;
    using Projectile::isEnemyBullet;
    using Projectile::orbit;
    using Projectile::rb;
    using Projectile::velocity;
};

class ProjectileTest : public CoreFixture {
protected:
    // A body of radius 0.5 at `x` on the ground line, tagged as a side.
    TestTarget* Body(const std::string& tag, float x, float pickupRange = 0.0f) {
        TestTarget* target = MakeTarget(tag, 10);
        target->gameObject().setTag(tag);
        target->transform().setPosition({x, 0, 0});
        target->gameObject().AddComponent<engine::SphereCollider>();
        // The optional second sphere is a trigger around the solid one, so a projectile can enter
        // a volume of the target well before it reaches the body.
        if (pickupRange > 0.0f) {
            auto* range = target->gameObject().AddComponent<engine::SphereCollider>();
            range->setRadius(pickupRange);
            range->isTrigger = true;
        }
        return target;
    }

    // A projectile at x = -4 facing +x, launched at `speed`.
    TestProjectile* Launch(bool enemyBullet, float speed = 10.0f, engine::Vec3 forward = {1, 0, 0}) {
        // The object is staged first and activated only after the body, side and damage are set,
        // so anything that runs on activation finds them filled in. InitProjectile gets a speed
        // but no direction, so the rotation must already point along forward when it is called.
        engine::SceneObject* object = world().CreateStaged("Bullet");
        object->transform().setPosition({-4, 0, 0});
        object->transform().setRotation(engine::math::LookRotation(forward));
        auto* body = object->AddComponent<engine::Rigidbody>();
        object->AddComponent<engine::SphereCollider>()->isTrigger = true;
        auto* projectile = object->AddComponent<TestProjectile>();
        projectile->rb = body;
        projectile->isEnemyBullet = enemyBullet;
        projectile->damageOnHit = 3;
        world().Activate(*object);
        projectile->InitProjectile(speed);
        return projectile;
    }
};

// One pairing of projectile side and target tag. The hits flag stands for both effects at once,
// the 3 damage and the removal.
struct ContactCase {
    const char* name;
    bool enemyBullet;
    const char* targetTag;
    bool hits;
};

class ProjectileContactTest : public ProjectileTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ProjectileContactTest, HurtsOnlyTheOtherSide) {
    const ContactCase& c = GetParam();
    TestTarget* target = Body(c.targetTag, 0.0f);
    // Held as a Ref because a hit destroys the projectile, and a plain pointer could not tell that
    // it is gone.
    engine::Ref<TestProjectile> bullet = Launch(c.enemyBullet);
    // Sixty steps at speed 10 cover 10 units, from -4 to 6, right through the body at 0, so a miss
    // cannot come from stopping short. One hit takes 10 health to 7; a second one would show as 4.
    Step(60);
    EXPECT_EQ(target->currentHealth, c.hits ? 7 : 10);
    EXPECT_EQ(static_cast<bool>(bullet), !c.hits); // removed on a hit, flying on otherwise
}

INSTANTIATE_TEST_SUITE_P(Sides, ProjectileContactTest,
                         ::testing::Values(ContactCase{"EnemyBulletHitsPlayer", true, "Player", true},
                                           ContactCase{"EnemyBulletPassesEnemies", true, "Enemy", false},
                                           ContactCase{"PlayerProjectileHitsEnemy", false, "Enemy", true},
                                           ContactCase{"PlayerProjectilePassesPlayer", false, "Player",
                                                       false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProjectileTest, AnotherTriggerVolumeDoesNotStopABullet) {
    TestTarget* player = Body("Player", 0.0f, 3.0f);
    engine::Ref<TestProjectile> bullet = Launch(true);
    Step(12); // 2 m travelled: inside the pickup range, short of the body
    EXPECT_TRUE(bullet);
    EXPECT_EQ(player->currentHealth, 10);
    // The projectile is at x = -2 by now, inside the trigger that begins at -3. Thirty more steps
    // add up to 5 units, enough to reach the solid sphere, which begins at -0.5.
    Step(30);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(player->currentHealth, 7);
}

TEST_F(ProjectileTest, AMatchingHitOutsidePlayRemovesTheBulletWithoutDamage) {
    TestTarget* player = Body("Player", 0.0f);
    engine::Ref<TestProjectile> bullet = Launch(true);
    Manager().ChangeGameState(GameState::Paused);
    // Sixty steps are far fewer than the 240 of the four-second lifetime, so the removal must come
    // from the contact.
    Step(60);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(player->currentHealth, 10);
}

TEST_F(ProjectileTest, ABulletThatHitsNothingIsGoneFourSecondsAfterLaunch) {
    engine::Ref<TestProjectile> bullet = Launch(true);
    // Four seconds are 240 steps. Checking after 239 and 241 leaves one step of slack on either
    // side for rounding in the summed time.
    Step(239);
    EXPECT_TRUE(bullet);
    Step(2);
    EXPECT_FALSE(bullet);
}

TEST_F(ProjectileTest, ABulletAimedUpwardFliesLevelWithItsHorizontalSpeed) {
    TestProjectile* bullet = Launch(true, 10.0f, glm::normalize(engine::Vec3(1, 0.2f, 0)));
    // The normalized direction is about (0.98, 0.196, 0), so 30 steps at 9.8 cover 4.9 units and
    // end near x = 0.9. Keeping the full 10 along x would end at about 1, which is the upper
    // bound.
    Step(30);
    const engine::Vec3 p = bullet->transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_GT(p.x, -4.0f + 4.0f); // about 0.5 s at the horizontal part of 10 (9.8)
    EXPECT_LT(p.x, -4.0f + 5.0f);
    EXPECT_FLOAT_EQ(bullet->rb->velocity().y, 0.0f);
}

TEST_F(ProjectileTest, AnOrbitingProjectileKeepsItsSpeedFieldAndGetsNoVelocity) {
    engine::SceneObject* object = world().CreateStaged("Fist");
    auto* body = object->AddComponent<engine::Rigidbody>();
    auto* projectile = object->AddComponent<TestProjectile>();
    projectile->rb = body;
    projectile->orbit = true;
    world().Activate(*object);
    // The 12 passed here must not reach an orbiting projectile: the field still holds 5, which the
    // test never set, and the body stays at rest.
    projectile->InitProjectile(12.0f);
    EXPECT_FLOAT_EQ(projectile->velocity, 5.0f);
    EXPECT_EQ(body->velocity(), engine::Vec3(0.0f));
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(object->layer(), Projectile::kPlayerProjectileLayer);
    // With gravity off and no velocity nothing may move the object, so its position is compared
    // without a tolerance.
    Step(30);
    EXPECT_EQ(object->transform().position(), engine::Vec3(0.0f));
}

} // namespace
} // namespace game::testing
