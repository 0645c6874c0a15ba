// A long level, frame by frame: the shipped arena emptied of enemies and pickups, and the player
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
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"

#include "ShippedContent.h"
#include "TimingReporter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kLongRunDashes = 60000;

bool Fights(const nlohmann::json& child) {
    for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        if (type != "MeshRenderer" && type != "BoxCollider" && type != "NavMeshObstacle") {
            return true;
        }
    }
    return false;
}

// The shipped scene with only the player and the arena's floor, walls and obstacles in its level.
std::string EmptyArena() {
    nlohmann::json scene = nlohmann::json::parse(bench::ReadText(bench::kContent / "scene.json"));
    for (nlohmann::json& object : scene["objects"]) {
        if (object["name"] != "Level 1") {
            continue;
        }
        nlohmann::json children = nlohmann::json::array();
        for (const nlohmann::json& child : object["children"]) {
            if (child["name"] == "Player" || !Fights(child)) {
                children.push_back(child);
            }
        }
        children.push_back(bench::IdleSpawner(0.0f, 12.0f));
        object["children"] = children;
    }
    return scene.dump();
}

struct LongLevel {
    engine::World world;
    game::PlayerMovement* movement = nullptr;
    float sense = 1.0f;

    LongLevel() {
        game::RegisterGameTypes();
        engine::Log::SetEcho(false); // the player's facing is logged every frame
        // No cards here: every power choice closes as it opens, as the window does.
        game::PlayerLevelSystem::OnBeginChoosePower.Add(
            this, [] { game::PlayerLevelSystem::OnEndChoosePower.Raise(); });
        engine::ContentLoader loader(world);
        if (!loader.LoadDocuments(bench::ShippedDocumentsWithScene(EmptyArena()))) {
            std::fprintf(stderr, "%s", loader.ErrorReport().c_str());
            return;
        }
        if (game::PlayerController* player = game::PlayerController::Instance()) {
            movement = player->GetComponent<game::PlayerMovement>();
        }
        for (int frame = 0; movement != nullptr && frame < kWarmUpFrames; ++frame) {
            world.Step(kFrame);
        }
    }
    ~LongLevel() { game::PlayerLevelSystem::OnBeginChoosePower.Remove(this); }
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
