#include "game/enemies/Dummy.h"

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/core/FunctionUpdater.h"
#include "game/flow/LevelController.h"
#include "game/player/PlayerLevelSystem.h"

#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

// Frames of 1/8 s keep every time sum exact.
constexpr float kEighth = 0.125f;

class DummyTest : public FlowFixture {
protected:
    void SetUp() override {
        UseDt(kEighth);
        PlayerLevelSystem::OnEnemyKilled.Add(this, [this](int xp) { xpGiven.push_back(xp); });
        Load(
            {Manager("GameManager"),
             // The spawner, far from its first copy, keeps the level from being won.
             R"({"name": "Level", "components": [{"type": "LevelController", "xpPerEnemy": 99}], "children": [
                  {"name": "Spawner", "components": [{"type": "EnemySpawner", "timeToSpawn": 100, "maxSpawnCount": 1}]}]})",
             R"({"name": "Grunt", "components": [{"type": "EnemyBase", "maxHealth": 10}]})",
             R"({"name": "Dummy", "components": [{"type": "Dummy", "maxHealth": 20, "timeToReset": 1.5,
                  "visual": "Dummy/Body"}, {"type": "SphereCollider"}],
                  "children": [{"name": "Body"}]})"});
        test().Step(); // the level asks for Playing
        dummy = world().Find("Dummy")->GetComponent<Dummy>();
        body = world().Find("Dummy/Body");
    }
    void TearDown() override { PlayerLevelSystem::OnEnemyKilled.Remove(this); }

    // The dummy's popups still on screen.
    std::vector<engine::TextMesh*> Popups() {
        return dummy->gameObject().GetComponentsInChildren<engine::TextMesh>();
    }

    Dummy* dummy = nullptr;
    engine::SceneObject* body = nullptr;
    std::vector<int> xpGiven;
};

TEST_F(DummyTest, EachHitRisesAsItsNumberFromTwoToFourUnitsOverTwoSeconds) {
    ASSERT_EQ(manager().CurrentState(), GameState::Playing);
    dummy->transform().setPosition(engine::Vec3(3.0f, 0.0f, -1.0f));
    dummy->Damage(7);
    std::vector<engine::TextMesh*> popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    const engine::Ref<engine::TextMesh> seven(popups[0]);
    EXPECT_EQ(seven->text, "7");
    EXPECT_EQ(seven->fontSize, 10.0f);
    EXPECT_EQ(seven->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(seven->transform().position(), engine::Vec3(3.0f, 2.0f, -1.0f));

    test().Step(8); // 1 s
    EXPECT_FLOAT_EQ(seven->transform().position().y, 3.0f);
    dummy->Damage(3);
    ASSERT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Popups()[1]->text, "3");
    EXPECT_EQ(dummy->currentHealth, 10);

    test().Step(7);
    ASSERT_TRUE(seven);
    EXPECT_FLOAT_EQ(seven->transform().position().y, 3.875f);
    test().Step(); // 2 s
    EXPECT_FALSE(seven);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(DummyTest, KilledItGivesItsOwnXpFallsAndStandsUpAgainWithFullHealth) {
    engine::Collider* collider = dummy->GetComponent<engine::Collider>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        dummy->Damage(25);
        EXPECT_FALSE(dummy->isAlive);
        EXPECT_FALSE(body->activeSelf());
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(dummy->gameObject().activeSelf());
        EXPECT_EQ(xpGiven, std::vector<int>(static_cast<std::size_t>(round + 1), 10));
        dummy->Damage(5); // a dead dummy takes no hits
        EXPECT_EQ(Popups().size(), 1u);

        // The reset routine ends on the first frame past its delay: 1.5 s is 12 frames, so the 13th.
        test().Step(12);
        EXPECT_FALSE(dummy->isAlive);
        EXPECT_FALSE(body->activeSelf());
        test().Step();
        EXPECT_TRUE(dummy->isAlive);
        EXPECT_TRUE(body->activeSelf());
        EXPECT_TRUE(collider->enabled());
        EXPECT_EQ(dummy->currentHealth, 20);
        test().Step(16); // the last number is gone
    }
}

TEST_F(DummyTest, ItNeverRegistersWithTheLevelSoItNeverHoldsBackTheWin) {
    auto* grunt = world().Find("Grunt")->GetComponent<EnemyBase>();
    test().Step(8); // 1 s: well past the half second after which enemies register
    ASSERT_EQ(LevelController::Instance()->enemies.size(), 1u);
    EXPECT_EQ(LevelController::Instance()->enemies[0].get(), grunt);
    EXPECT_TRUE(grunt->initialized);
    EXPECT_FALSE(dummy->initialized);
    EXPECT_EQ(dummy->xpAmount, 10); // the level's value is never handed to it

    int* won = Count("OnLevelWin");
    world().Destroy(world().Find("Level/Spawner"));
    grunt->Damage(10);
    test().Step(2); // the spawner goes at the end of the first frame; the win comes in the next
    EXPECT_TRUE(dummy->isAlive);
    EXPECT_EQ(*won, 1);
}

} // namespace
} // namespace game::testing
