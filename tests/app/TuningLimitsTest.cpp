// Tuning values found by fuzzing to hang, overflow or divide by zero, tried on the training yard
// through --set: each is refused with exit status 2, the file, the field's path and the limit.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Simulation.h"

namespace {

const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

struct Case {
    const char* set;
    const char* message; // after "scene.json: <pointer to the component>/"
};

class TuningLimitsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TuningLimitsTest, IsRefusedNamingTheLimit) {
    app::SimulationOptions options;
    options.content = kYard;
    options.frames = 1;
    options.overrides = {GetParam().set};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunSimulation(options, out, err), 2);
    EXPECT_NE(err.str().find(kYard + "/scene.json: /objects/"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuningLimitsTest,
    ::testing::Values(
        // A million physics steps a frame.
        Case{"Level 1/Player:PlayerController.slowDownValue=1e6",
             "/slowDownValue: 1e+06 is out of range [Limit: from 0 to 1] [Units: time scale]"},
        // Every dash's distance was 0 / 0.
        Case{"Level 1/Player:PlayerController.maxSlingForce=0",
             "/maxSlingForce: 0 is out of range [Limit: > 0 and <= 1000] [Units: wu]"},
        Case{"Level 1/Player:PlayerMovement.dashDistance=1e300",
             "/dashDistance: number 1e+300 is out of range"},
        Case{"Level 1/Player:PlayerMovement.dashDistance=5000",
             "/dashDistance: 5000 is out of range [Limit: from 0 to 1000] [Units: wu]"},
        // Played as 2 charges.
        Case{"Level 1/Player:PlayerMovement.dashCount=4294967298",
             "/dashCount: integer 4294967298 is out of range"},
        // Became -2147483648.
        Case{"Level 1/Player:PlayerController.maxHealth=2147483648",
             "/maxHealth: integer 2147483648 is out of range"},
        // (24 / 0.01)² cells of navigation mesh.
        Case{"Level 1:NavMeshSurface.cellSize=0.01",
             "/cellSize: the floor would take 5.76e+06 cells, more than the 4e+06"},
        Case{"Level 1/Spawner North:EnemySpawner.maxSpawnCount=1000000",
             "/maxSpawnCount: 1e+06 is out of range [Limit: from 0 to 100000]"}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Case" + std::to_string(param.index); });

} // namespace
