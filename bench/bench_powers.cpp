// The powers in the crowded fight: the 300 chasing enemies of the stress arena round a player who
// holds every power template of the shipped content, each evolved (as at the end of a long run).
// The enemies are too tough to die, so the crowd stays 300 and every power keeps finding targets;
// a dash ends every half second, so the powers that ride dashes fire too.
// The figures: the frame with no power (the baseline, measured in the same run), with each power
// alone and with all of them, as ratios to the baseline, and the all-powers frame against the
// 2 ms budget of a 60 fps frame on a phone-class core.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/flow/GameManager.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"

#include "StressArena.h"
#include "TimingReporter.h"

namespace {

constexpr int kEnemies = 300;
constexpr int kFramesPerDash = 30;
constexpr int kToughness = 1 << 30;
constexpr const char* kBaseline = "Enemies300_NoPowers";
constexpr const char* kAllPowers = "Enemies300_AllPowersEvolved";

// The class names of the power templates in the shipped content, in load order.
std::vector<std::string> ShippedPowers() {
    bench::StressArena arena(0, engine::AvoidanceQuality::Low, true);
    std::vector<std::string> names;
    for (const game::Power* power : arena.world.assets().FindAll<game::Power>()) {
        names.push_back(game::PowerCatalogue::ClassName(*power));
    }
    return names;
}

// Gives the player every template whose class is listed, chosen until it has evolved.
int GivePowers(bench::StressArena& arena, const std::vector<std::string>& classes) {
    int given = 0;
    for (const game::Power* original : arena.world.assets().FindAll<game::Power>()) {
        const std::string name = game::PowerCatalogue::ClassName(*original);
        if (std::find(classes.begin(), classes.end(), name) == classes.end()) {
            continue;
        }
        // One choice takes it, one more per improvement, and the last evolves it.
        for (int choice = 0; choice < original->improvementsCount + 2; ++choice) {
            arena.player->AddPower(original->Clone());
        }
        ++given;
    }
    for (const auto& power : arena.player->activePowers) {
        if (power->currentPowerState != game::PowerState::Evolution) {
            return -1;
        }
    }
    return given;
}

// What a dash does to the powers when it starts and ends, without moving the circling player.
void DashHooks(game::PlayerController& player) {
    for (const auto& power : player.activePowers) {
        power->caster = &player;
        power->BeforeDashActivation();
    }
    for (const auto& power : player.activePowers) {
        power->caster = &player;
        power->AfterDashActivation();
    }
}

void Run(benchmark::State& state, const std::vector<std::string>& classes) {
    bench::StressArena arena(kEnemies, engine::AvoidanceQuality::Low, true);
    const game::GameManager* manager = game::GameManager::Instance();
    if (!arena.ok || manager == nullptr || manager->CurrentState() != game::GameState::Playing) {
        state.SkipWithError("the stress scene did not load as intended");
        return;
    }
    for (game::MeleeEnemy* enemy : arena.world.FindObjectsOfType<game::MeleeEnemy>()) {
        enemy->maxHealth = kToughness;
        enemy->currentHealth = kToughness;
    }
    const int given = GivePowers(arena, classes);
    if (given != static_cast<int>(classes.size())) {
        state.SkipWithError("a power was missing or did not evolve");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerDash == 0) {
            DashHooks(*arena.player);
        }
        arena.Frame();
        state.PauseTiming();
        arena.BetweenFrames();
        state.ResumeTiming();
    }
    state.counters["powers"] = static_cast<double>(given);
    state.counters["enemies"] = static_cast<double>(arena.Chasing());
}

class PowersReporter : public bench::TimingReporter {
public:
    explicit PowersReporter(std::vector<std::string> powers) : _powers(std::move(powers)) {}

protected:
    void Summarize() override {
        const auto base = Time(kBaseline);
        const auto all = Time(kAllPowers);
        if (!base || !all) {
            return;
        }
        std::printf("\n300 enemies, no power: %.3f ms a frame\n", *base / 1000.0);
        for (const std::string& power : _powers) {
            if (const auto t = Time("Enemies300_" + power + "Evolved")) {
                std::printf("%-16s evolved: %.2fx the frame without powers\n", power.c_str(), *t / *base);
            }
        }
        std::printf("all %zu powers evolved: %.3f ms a frame, %.2fx the frame without powers (budget 2 ms)\n",
                    _powers.size(), *all / 1000.0, *all / *base);
    }

private:
    std::vector<std::string> _powers;
};

} // namespace

int main(int argc, char** argv) {
    game::RegisterGameTypes();
    engine::Log::SetEcho(false); // the player logs where it looks, frame after frame
    const std::vector<std::string> powers = ShippedPowers();
    benchmark::RegisterBenchmark(kBaseline, [](benchmark::State& s) {
        Run(s, {});
    })->Unit(benchmark::kMicrosecond);
    for (const std::string& power : powers) {
        benchmark::RegisterBenchmark(("Enemies300_" + power + "Evolved").c_str(), [power](
                                                                                      benchmark::State& s) {
            Run(s, {power});
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(kAllPowers, [powers](benchmark::State& s) {
        Run(s, powers);
    })->Unit(benchmark::kMicrosecond);
    PowersReporter reporter(powers);
    return bench::RunAll(argc, argv, reporter);
}
