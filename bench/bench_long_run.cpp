// A long level, frame by frame: the first arena of play emptied of enemies and pickups, and the player
// dashing back and forth once a frame, each dash starting its cooldown timer. The frame after 60,000
// dashes (over 16 minutes of play) is measured against the frame of a fresh level in the same run;
// ended cooldowns must not stay behind, so the ratio should stay near 1.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

#include "ShippedContent.h"
#include "TimingReporter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kLongRunDashes = 60000;
constexpr int kLevelIndex = 1; // "Level 1" in the shipped level set

bool Fights(const nlohmann::json& child) {
    for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        if (type != "MeshRenderer" && type != "BoxCollider" && type != "NavMeshObstacle") {
            return true;
        }
    }
    return false;
}

// The first level of play with only the player, its cameras and the arena's floor, walls and obstacles left.
std::string EmptyArena() {
    nlohmann::json level =
        nlohmann::json::parse(bench::ReadText(bench::kContent / "templates" / "Level1.json"));
    nlohmann::json children = nlohmann::json::array();
    for (const nlohmann::json& child : level["children"]) {
        const std::string name = child["name"].get<std::string>();
        if (name == "Player" || name.find("Camera") != std::string::npos || !Fights(child)) {
            children.push_back(child);
        }
    }
    children.push_back(bench::IdleSpawner(0.0f, 12.0f));
    level["children"] = children;
    return level.dump();
}

struct LongLevel {
    engine::World world;
    game::PlayerMovement* movement = nullptr;
    float sense = 1.0f;

    LongLevel() {
        game::RegisterGameTypes();
        engine::Log::SetEcho(false); // the player's facing is logged every frame
        engine::ContentLoader loader(world);
        if (!loader.LoadDocuments(
                bench::ShippedDocumentsWithLevel(kLevelIndex, "Level1.json", EmptyArena()))) {
            std::fprintf(stderr, "%s", loader.ErrorReport().c_str());
            return;
        }
        // The level module builds the level on the first frame; its start resets the player.
        world.Step(kFrame);
        world.Step(kFrame);
        if (game::PlayerController* player = game::PlayerController::Instance()) {
            movement = player->GetComponent<game::PlayerMovement>();
        }
        // No cards here: the start's power choice is closed without one.
        for (int frame = 0; movement != nullptr && frame < kWarmUpFrames; ++frame) {
            world.Step(kFrame);
            bench::CloseOpenChoice();
        }
    }
    LongLevel(const LongLevel&) = delete;
    LongLevel& operator=(const LongLevel&) = delete;

    // A short dash the other way, cutting the last one short: one more cooldown timer a frame.
    void DashAndStep() {
        sense = -sense;
        movement->Dash({sense, 0.0f, 0.0f}, 0.2f, {});
        world.Step(kFrame);
    }
};

void FrameAfterDashes(benchmark::State& state, int dashesBefore) {
    LongLevel level;
    const game::GameManager* manager = game::GameManager::Instance();
    if (level.movement == nullptr || manager == nullptr ||
        manager->CurrentState() != game::GameState::Playing) {
        state.SkipWithError("the empty arena did not load as intended");
        return;
    }
    for (int i = 0; i < dashesBefore; ++i) {
        level.DashAndStep();
    }
    for (auto _ : state) {
        level.DashAndStep();
    }
}

class LongRunReporter : public bench::TimingReporter {
protected:
    void Summarize() override {
        const auto fresh = Time("FreshLevel");
        const auto late = Time("AfterLongRun");
        if (!fresh || !late) {
            return;
        }
        std::printf("\nframe after %d dashes: %.2fx the frame of a fresh level (flat is 1.00x)\n",
                    kLongRunDashes, *late / *fresh);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("FreshLevel", [](benchmark::State& state) {
        FrameAfterDashes(state, 0);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AfterLongRun", [](benchmark::State& state) {
        FrameAfterDashes(state, kLongRunDashes);
    })->Unit(benchmark::kMicrosecond);
    LongRunReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
