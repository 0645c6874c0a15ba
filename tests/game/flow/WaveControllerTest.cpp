/*
 * Plays levels whose spawners are marked with wave numbers and checks the order of events:
 * lead-in, wave, all its enemies dead, breather, next wave. Scenes are put together from JSON
 * strings, and the fixture turns the wave and spawn events of engine::Trace into lines of text, so
 * whole sequences can be compared. The WaveController decides when a marked spawner may run, while
 * the LevelController on the same object keeps the flag for the win. Steps of 1/8 s make the
 * default lead-in 4 frames and the breather 8.
 */
#include "game/flow/WaveController.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/flow/EnemySpawner.h"
#include "game/flow/LevelController.h"
#include "game/player/PlayerController.h"

#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

// Frames of 1/8 s keep the sums of time exact.
constexpr float kEighth = 0.125f;

std::string Level(const std::string& children, float leadIn = 0.5f, float breather = 1.0f) {
    return R"({"name": "Level", "components": [{"type": "LevelController"}, {"type": "WaveController",
        "leadIn": )" +
           std::to_string(leadIn) + R"(, "breather": )" + std::to_string(breather) +
           R"(, "OnStartGameplay": "OnGameplayStart"}], "children": [)" + children + "]}";
}

// Pads lie in a row at z = 10 and differ in x alone. A wave of 0 leaves the spawner unmarked. The
// extra text is pasted in after the last field, so it must begin with a comma.
std::string Spawner(const std::string& name, int wave, int count, float x = 0.0f,
                    const std::string& extra = "", float every = 0.25f) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 10], "components": [{"type": "EnemySpawner", "timeToSpawn": )" + std::to_string(every) +
           R"(, "maxSpawnCount": )" + std::to_string(count) + R"(, "wave": )" + std::to_string(wave) +
           R"(, "spawnTarget": {"template": "Grunt"}, "OnStartGameplay": "OnGameplayStart")" + extra + "}]}";
}

const std::string kGrunt = R"({"name": "Grunt", "tag": "Enemy", "components": [{"type": "EnemyBase",
    "maxHealth": 10, "OnStartGameplay": "OnGameplayStart"}]})";

class WaveControllerTest : public FlowFixture {
protected:
    WaveControllerTest() {
        UseDt(kEighth);
        engine::Trace::SetSink([this](const std::string& event, const nlohmann::json& fields) {
            // With position 0, rfind only matches at the start, so this lets through waveStart and
            // waveCleared. A line gets the wave number when the event has that field, as in
            // "waveStart 1".
            if (event.rfind("wave", 0) == 0 || event == "spawn" || event == "spawnMoved") {
                trace.push_back(event + (fields.contains("wave") ? " " + fields["wave"].dump() : ""));
            }
            if (event == "spawnMoved") {
                movedTo = fields["to"];
            }
        });
    }
    // The sink captures this, so it is cleared before trace and movedTo are destroyed.
    ~WaveControllerTest() override { engine::Trace::SetSink({}); }

    WaveController& waves() { return *LevelController::Instance()->GetComponent<WaveController>(); }
    EnemySpawner& spawner(const std::string& path) {
        return *world().Find(path)->GetComponent<EnemySpawner>();
    }
    // Kills every enemy alive, registered or not.
    void KillAll() {
        // Searches the world instead of the level's list, which lacks copies in their first half
        // second; dead enemies may still be found, hence the test of isAlive.
        for (EnemyBase* enemy : world().FindObjectsOfType<EnemyBase>()) {
            if (enemy->isAlive) {
                enemy->Damage(100);
            }
        }
    }
    // Matches by prefix, so asking for spawn would count spawnMoved too.
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& line : trace) {
            n += line.rfind(event, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> trace;
    nlohmann::json movedTo;
};

TEST_F(WaveControllerTest, WavesComeInOrderEachAfterTheLastIsClearedAndABreather) {
    Load({Manager("GameManager"), Level(Spawner("First", 1, 2) + "," + Spawner("Second", 2, 1, 3.0f))},
         {kGrunt});
    test().Step(4); // the lead-in: 0.5 s
    EXPECT_EQ(waves().CurrentWave(), 1);
    EXPECT_EQ(waves().WaveCount(), 2);
    EXPECT_EQ(waves().EnemiesLeft(), 2);
    test().Step(8);
    EXPECT_TRUE(spawner("Level/First").IsFinished());
    EXPECT_EQ(spawner("Level/Second").spawnedCount, 0) << "the second wave waits for the first";
    EXPECT_EQ(waves().EnemiesLeft(), 2) << "copies alive count before they register";
    test().Step(8);
    EXPECT_EQ(waves().CurrentWave(), 1);

    KillAll();
    test().Step();
    EXPECT_TRUE(waves().InBreather());
    EXPECT_EQ(waves().EnemiesLeft(), 0);
    test().Step(7);
    EXPECT_EQ(waves().CurrentWave(), 1);
    test().Step();
    EXPECT_EQ(waves().CurrentWave(), 2);
    EXPECT_EQ(waves().WaveStarts(), 2);
    EXPECT_FALSE(LevelController::Instance()->triggerWin) << "the last wave's spawner is not done";
    test().Step(2);
    EXPECT_EQ(spawner("Level/Second").spawnedCount, 1) << "a wave's first copy comes at once";
    // The flag does not wait for the enemies: it turns true with the last copy made, while that
    // copy is still alive.
    EXPECT_TRUE(LevelController::Instance()->triggerWin);
    EXPECT_EQ(trace, (std::vector<std::string>{"waveStart 1", "spawn", "spawn", "waveCleared 1",
                                               "waveStart 2", "spawn"}));
}

TEST_F(WaveControllerTest, ANewStartOfGameplayPlaysTheWavesFromTheFirst) {
    Load({Manager("GameManager"),
          Level(Spawner("First", 1, 1) + "," + Spawner("Second", 2, 3, 0.0f, "", 5.0f))},
         {kGrunt});
    test().Step(6);
    KillAll();
    test().Step(14); // the second wave's first copy registered
    ASSERT_EQ(waves().CurrentWave(), 2);
    ASSERT_EQ(LevelController::Instance()->enemies.size(), 1u);

    manager().StartGameplay();
    test().Step();
    EXPECT_EQ(waves().CurrentWave(), 0);
    // After StartGameplay the waves stay at 0; the 4 frames of lead-in count from the return to
    // Playing.
    manager().ChangeGameState(GameState::Playing);
    test().Step(4);
    EXPECT_EQ(waves().CurrentWave(), 1);
    // This is the one copy of First; the second wave would show 3.
    EXPECT_EQ(waves().EnemiesLeft(), 1);
}

TEST_F(WaveControllerTest, AnUnmarkedSpawnerRunsWhateverTheWave) {
    Load({Manager("GameManager"), Level(Spawner("Always", 0, 2) + "," + Spawner("Later", 2, 1))}, {kGrunt});
    // Three frames are 0.375 s: past the spawner's 0.25 s but short of the 0.5 s lead-in, so its
    // copy comes before the first wave.
    test().Step(3);
    EXPECT_EQ(waves().CurrentWave(), 0);
    EXPECT_EQ(spawner("Level/Always").spawnedCount, 1);
}

// The player stands on the first spawner's pad: its copy comes out of the nearest pad at least
// 4 m from the player instead, and the copy gets the level's numbers.
TEST_F(WaveControllerTest, ACopyDueBesideThePlayerComesOutOfAPadFartherAway) {
    const std::string tuned = R"(, "copyHealth": 33)";
    Load({Manager("GameManager"),
          Level(Spawner("Under The Player", 1, 1, 0.0f, tuned) + "," + Spawner("Too Near", 2, 1, 3.0f) + "," +
                Spawner("Far", 2, 1, 9.0f) + "," + Spawner("Farther", 2, 1, 14.0f) + "," +
                R"({"name": "Player", "tag": "Player", "position": [0, 0, 10],
                    "components": [{"type": "PlayerController"}]})")},
         {kGrunt});
    ASSERT_NE(PlayerController::Instance(), nullptr);
    test().Step(6);
    ASSERT_EQ(Count("spawnMoved"), 1);
    // From the player at x = 0 the pads are 0, 3, 9 and 14 m away; 3 is under 4 m, so 9 is the
    // nearest allowed. Pads of wave 2 serve although wave 1 is running.
    EXPECT_EQ(movedTo, nlohmann::json::array({9.0, 0.0, 10.0}));
    // The copy stays with the spawner that made it, not with the pad it came out of, and
    // copyHealth 33 replaces the template's 10.
    const auto copies = spawner("Level/Under The Player").Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->transform().position(), engine::Vec3(9, 0, 10));
    EXPECT_EQ(copies[0]->maxHealth, 33);
    EXPECT_EQ(copies[0]->currentHealth, 33);
}

} // namespace
} // namespace game::testing
