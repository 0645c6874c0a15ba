/*
 * Builds small scenes from JSON strings, steps them frame by frame and checks how a level is won,
 * how spawners make copies and how enemies join the level's list. A spawner makes a copy once its
 * interval has passed, the copy registers with the live LevelController half a second after its
 * first frame, and the level declares the win when its spawners are finished and its list is
 * empty. Because of that half second, a fresh enemy exists without holding up the win. Tests that
 * count exact frames set the step to 1/8 s before loading.
 */
#include "game/flow/LevelController.h"

#include <string>

#include "engine/core/Time.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/EnemySpawner.h"
#include "game/player/PlayerLevelSystem.h"

#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

// Frames of 1/8 s keep the spawner's time sums exact.
constexpr float kEighth = 0.125f;

// The children string is spliced in as it stands, so several objects have to be joined with commas
// by the caller, and an empty string gives a level without children.
std::string Level(const std::string& children, int xpPerEnemy = 10) {
    return R"({"name": "Level", "components": [{"type": "LevelController", "xpPerEnemy": )" +
           std::to_string(xpPerEnemy) + R"(}], "children": [)" + children + "]}";
}

std::string Spawner(const std::string& name, float interval, int count, const std::string& target = "Grunt") {
    return R"({"name": ")" + name + R"(", "position": [1, 0, 2], "components": [{"type": "EnemySpawner",
        "timeToSpawn": )" +
           std::to_string(interval) + R"(, "maxSpawnCount": )" + std::to_string(count) +
           R"(, "spawnTarget": {"template": ")" + target + R"("}, "OnStartGameplay": "OnGameplayStart"}]})";
}

std::string Enemy(const std::string& name, int xp = 3) {
    return R"({"name": ")" + name +
           R"(", "tag": "Enemy", "components": [{"type": "EnemyBase", "maxHealth": 10,
        "xpAmount": )" +
           std::to_string(xp) + R"(, "OnStartGameplay": "OnGameplayStart"}]})";
}

class LevelControllerTest : public FlowFixture {
protected:
    LevelController& level() { return *LevelController::Instance(); }
    EnemySpawner& spawner(const std::string& path) {
        return *world().Find(path)->GetComponent<EnemySpawner>();
    }
    EnemyBase& enemy(const std::string& path) { return *world().Find(path)->GetComponent<EnemyBase>(); }
    // Counts placed enemies as well as spawned ones, and dead ones until they are removed, but not
    // the loaded templates.
    std::size_t Copies() { return world().FindGameObjectsWithTag("Enemy").size(); }
};

TEST_F(LevelControllerTest, ALevelWithNothingToWaitForIsWonInItsFirstFrame) {
    Load({Manager("GameManager"), Level("")});
    int* won = Count("OnLevelWin");
    test().Step();
    EXPECT_EQ(*won, 1);
    EXPECT_EQ(manager().CurrentState(), GameState::GameOver);
    test().Step(10);
    EXPECT_EQ(*won, 1); // declared once
}

TEST_F(LevelControllerTest, TheFirstFrameRequestsPlaying) {
    Load({Manager("GameManager"), Level(Spawner("Spawner", 5.0f, 1))}, {Enemy("Grunt")});
    test().Step();
    EXPECT_EQ(manager().CurrentState(), GameState::Playing);
    EXPECT_EQ(level()._enemySpawners.size(), 1u);
}

TEST_F(LevelControllerTest, CopiesComeOneIntervalPlusOneFrameApartAtTheSpawnersPosition) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Spawner("Spawner", 0.5f, 2))}, {Enemy("Grunt")});
    std::vector<std::int64_t> spawnFrames;
    for (int frame = 1; frame <= 12; ++frame) {
        const std::size_t before = Copies();
        test().Step();
        if (Copies() > before) {
            spawnFrames.push_back(frame);
        }
    }
    // Four frames only reach 0.5 s and the fifth passes it. The count then starts from zero, so
    // the next copy comes at frame 10; with the remainder carried on it would come at 9.
    EXPECT_EQ(spawnFrames, (std::vector<std::int64_t>{5, 10}));
    const auto copies = world().FindGameObjectsWithTag("Enemy");
    EXPECT_EQ(copies.front()->transform().position(), engine::Vec3(1, 0, 2));
    EXPECT_EQ(copies.front()->transform().parent(), nullptr);
    EXPECT_TRUE(spawner("Level/Spawner").IsFinished());
}

TEST_F(LevelControllerTest, SpawnersCountOnlyPlayingTime) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Spawner("Spawner", 0.5f, 3))}, {Enemy("Grunt")});
    test().Step(2);
    manager().ChangeGameState(GameState::Paused);
    const float counted = spawner("Level/Spawner").elapsedTime;
    test().Step(20);
    EXPECT_EQ(spawner("Level/Spawner").elapsedTime, counted);
    EXPECT_EQ(Copies(), 0u);
    EXPECT_EQ(manager().CurrentState(), GameState::Paused); // the win test ran but had to wait
}

TEST_F(LevelControllerTest, ASpawnerWithNothingToMakeIsFinishedFromTheStart) {
    Load({Manager("GameManager"), Level(Spawner("Spawner", 1.0f, 0))}, {Enemy("Grunt")});
    int* won = Count("OnLevelWin");
    test().Step();
    EXPECT_EQ(*won, 1);
}

TEST_F(LevelControllerTest, EnemiesRegisterHalfASecondAfterTheirFirstFrameWithTheLevelsXp) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Enemy("Placed", 3), 25)});
    int* won = Count("OnLevelWin");
    test().Step(1); // first frame: the level is won at once, before the placed enemy registers
    EXPECT_EQ(*won, 1);
    // Up to frame 4: the frames after the first add up to 0.375 s, still short of the 0.5 s.
    test().Step(3);
    EXPECT_FALSE(enemy("Level/Placed").initialized);
    test().Step(1); // 0.5 s of scaled time after its first frame
    EXPECT_TRUE(enemy("Level/Placed").initialized);
    ASSERT_EQ(level().enemies.size(), 1u);
    EXPECT_EQ(enemy("Level/Placed").xpAmount, 25);
}

TEST_F(LevelControllerTest, TheWinWaitsForRegisteredEnemiesButNotForTheLastCopy) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Spawner("Spawner", 0.75f, 2))}, {Enemy("Grunt")});
    int* won = Count("OnLevelWin");
    // The second copy has its first frame at 15, so it registers at frame 19 and is not in the
    // list when the win is tested.
    test().Step(14); // copies at frames 7 and 14; the first registered at frame 12
    ASSERT_EQ(level().enemies.size(), 1u);
    EXPECT_EQ(*won, 0);

    // The dead copy leaves the list but stays in the world for now, which is why two copies are
    // still counted below.
    level().enemies.front()->Damage(100);
    test().Step();
    EXPECT_EQ(*won, 1); // the second copy has not registered yet and does not count
    EXPECT_EQ(Copies(), 2u);
}

TEST_F(LevelControllerTest, AnEnemyKilledBeforeRegisteringNeverCounts) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Enemy("Placed")), Spawner("Holder", 100.0f, 1)}, {Enemy("Grunt")});
    test().Step();
    enemy("Level/Placed").Damage(100);
    test().Step(8);
    EXPECT_TRUE(level().enemies.empty());
}

TEST_F(LevelControllerTest, StartOfGameplayRemovesRegisteredEnemiesAndRestartsSpawners) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Spawner("Spawner", 0.25f, 2) + "," + Enemy("Placed"))},
         {Enemy("Grunt")});
    test().Step(5); // the placed enemy registered at frame 5; the copy of frame 3 registers at frame 8
    ASSERT_TRUE(enemy("Level/Placed").initialized);
    // Both carry the tag: the placed enemy and the copy of frame 3.
    ASSERT_EQ(Copies(), 2u);

    // The restart removes the enemies in the level's list, so the unregistered copy outlives it,
    // while its spawner goes back to a count of zero.
    manager().StartGameplay();
    test().Step();

    EXPECT_EQ(world().Find("Level/Placed"), nullptr);
    EXPECT_EQ(Copies(), 1u); // the copy was still in its first half second
    EXPECT_EQ(spawner("Level/Spawner").spawnedCount, 0);
    EXPECT_FALSE(spawner("Level/Spawner").IsFinished());
}

// Enemies announce themselves; only the live level lists them, and a destroyed level stops listening.
TEST_F(LevelControllerTest, OnlyTheLiveLevelListsEnemiesAndADestroyedOneStopsListening) {
    UseDt(kEighth);
    const std::string next =
        R"({"name": "Next", "components": [{"type": "LevelController"}], "children": [)" + Enemy("Late") +
        "]}";
    Load({Manager("GameManager"), Level(Enemy("Placed")), next, Spawner("Holder", 100.0f, 1)},
         {Enemy("Grunt")});
    test().Step(5);
    LevelController& other = *world().Find("Next")->GetComponent<LevelController>();
    ASSERT_NE(&other, &level());
    // Both are in the live level's list, although one sits under Next: being listed does not
    // depend on the place in the scene.
    EXPECT_EQ(level().enemies.size(), 2u);
    EXPECT_TRUE(other.enemies.empty());

    // From here on the test goes through other, as level() referred to the level that is being
    // destroyed.
    world().Destroy(world().Find("Level"));
    test().Step();
    enemy("Next/Late").Damage(100); // announced to no one: the destroyed level no longer listens
    test().Step();
    EXPECT_TRUE(other.enemies.empty());
}

TEST_F(LevelControllerTest, AnEnemyListedTwiceIsRemovedOncePerDeath) {
    Load({Manager("GameManager"), Level(Enemy("Placed"))});
    EnemyBase& e = enemy("Level/Placed");
    // No frame has run, so the enemy has not registered by itself and the list holds just these
    // two entries; one removal takes out one of them.
    level().AddEnemy(&e);
    level().AddEnemy(&e);
    level().RemoveEnemy(&e);
    EXPECT_EQ(level().enemies.size(), 1u);
}

TEST_F(LevelControllerTest, ADeathHandsTheLevelsXpToThePlayerUnlessForced) {
    UseDt(kEighth);
    Load({Manager("GameManager"), Level(Enemy("A", 3) + "," + Enemy("B", 3), 12),
          Spawner("Holder", 100.0f, 1)},
         {Enemy("Grunt")});
    std::vector<int> handed;
    // The event is static and the handler writes to the local handed, so it has to be removed
    // again before the test ends, with this as its key.
    PlayerLevelSystem::OnEnemyKilled.Add(this, [&](int xp) { handed.push_back(xp); });
    test().Step(5); // both registered: their XP is now the level's
    enemy("Level/A").Damage(100);
    // A forced death leaves the list like the other one but hands out nothing, so 12 appears once;
    // the 3 from the scene was replaced on registering.
    enemy("Level/B").ForceDeath();
    PlayerLevelSystem::OnEnemyKilled.Remove(this);

    EXPECT_EQ(handed, std::vector<int>{12});
    EXPECT_FALSE(enemy("Level/B").isAlive);
    EXPECT_TRUE(level().enemies.empty());
}

} // namespace
} // namespace game::testing
