// Particle cost per frame: many looping effects, each holding about a hundred live particles
// (the arena with every enemy frozen and the player levelling up is well below this). Compare
// with the plain-loop baseline of the same run, which does the same motion on bare structs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"

#include "bench/TimingReporter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kParticlesEach = 100; // a 1 s lifetime at 100 per second

// Looping effects that keep about kParticlesEach alive, with every motion term in use.
struct Effects {
    engine::World world;
    std::vector<engine::ParticleEffect*> effects;

    Effects(int count, bool gradient) {
        engine::Random::Seed(1);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* object = world.CreateStaged("Effect");
            object->transform().setPosition(
                {static_cast<float>(i % 10) * 2.0f, 1.0f, static_cast<float>(i / 10) * 2.0f});
            auto* fx = object->AddComponent<engine::ParticleEffect>();
            // An icy look with gravity, drag and a turn, so every motion term is in use.
            fx->shapeRadius = 0.6f;
            fx->startSpeed = 0.6f;
            fx->startSize = 0.2f;
            fx->endSize = 0.05f;
            fx->startColor = {0.75f, 0.92f, 1.0f, 1.0f};
            fx->endColor = {0.3f, 0.6f, 1.0f, 0.0f};
            fx->gravity = 1.5f;
            fx->drag = 1.0f;
            fx->rateOverTime = static_cast<float>(kParticlesEach);
            fx->startLifetime = 1.0f;
            fx->randomness = 0.0f; // a steady count, so every run measures the same load
            fx->maxParticles = 2 * kParticlesEach;
            fx->orbitalSpeed = 45.0f;
            if (gradient) {
                fx->colorOverLifetime.SetKeys(
                    {{0.0f, {1, 1, 1, 1}}, {0.3f, {0.5f, 0.8f, 1, 1}}, {1.0f, {0, 0, 1, 0}}});
            }
            fx->playOnAwake = true;
            world.Activate(*object);
            effects.push_back(fx);
        }
        for (int frame = 0; frame < 90; ++frame) { // past one lifetime: births and deaths balance
            world.Step(kDt);
        }
    }

    long long Alive() const {
        long long alive = 0;
        for (const engine::ParticleEffect* fx : effects) {
            alive += static_cast<long long>(fx->particles().size());
        }
        return alive;
    }
};

void Report(benchmark::State& state, long long particles) {
    state.SetItemsProcessed(state.iterations() * particles);
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations() * particles),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same motion, ageing and blending over bare structs in one array; a particle that reaches
// its 1 s lifetime starts again, as the effects' births and deaths balance.
void BM_Baseline_PlainParticles(benchmark::State& state) {
    struct Bare {
        engine::Vec3 position;
        engine::Vec3 velocity;
        float age;
        float lifetime;
        float size;
        engine::Color color;
    };
    const int count = static_cast<int>(state.range(0)) * kParticlesEach;
    const Bare born{{0, 1, 0}, {0.5f, 0.1f, 0.3f}, 0.0f, 1.0f, 0.2f, {}};
    std::vector<Bare> particles(static_cast<std::size_t>(count), born);
    for (int i = 0; i < count; ++i) {
        particles[static_cast<std::size_t>(i)].age = static_cast<float>(i % kParticlesEach) / kParticlesEach;
    }
    const float damping = std::exp(-1.0f * kDt);
    for (auto _ : state) {
        for (Bare& p : particles) {
            p.age += kDt;
            if (p.age >= p.lifetime) {
                p = born;
            }
            p.velocity.y -= 1.5f * kDt;
            p.velocity *= damping;
            p.position += p.velocity * kDt;
            const float t = std::min(1.0f, p.age / p.lifetime);
            p.size = 0.2f - 0.15f * t;
            p.color = {0.75f - 0.45f * t, 0.92f - 0.32f * t, 1.0f, 1.0f - t};
        }
        benchmark::ClobberMemory();
    }
    Report(state, count);
}
BENCHMARK(BM_Baseline_PlainParticles)->Arg(50)->ArgNames({"effects"})->Unit(benchmark::kMicrosecond);

// Whole frames of a world holding only the effects: simulation, births and removals included.
void RunFrames(benchmark::State& state, int effects, bool gradient) {
    Effects scene(effects, gradient);
    const long long alive = scene.Alive();
    for (auto _ : state) {
        scene.world.Step(kDt);
    }
    Report(state, alive);
}

void BM_ParticleFrame50(benchmark::State& state) {
    RunFrames(state, 50, false);
}
BENCHMARK(BM_ParticleFrame50)->Unit(benchmark::kMicrosecond);

// Colour from a three-key gradient instead of the start and end colours.
void BM_ParticleFrame50Gradient(benchmark::State& state) {
    RunFrames(state, 50, true);
}
BENCHMARK(BM_ParticleFrame50Gradient)->Unit(benchmark::kMicrosecond);

// How the cost grows with four times the effects.
void BM_ParticleFrame200(benchmark::State& state) {
    RunFrames(state, 200, false);
}
BENCHMARK(BM_ParticleFrame200)->Unit(benchmark::kMicrosecond);

class RatioReporter : public bench::TimingReporter {
    void Summarize() override {
        // Times are in microseconds, the unit every benchmark here reports in.
        const auto plain = Time("BM_Baseline_PlainParticles/effects:50");
        for (const char* name : {"BM_ParticleFrame50", "BM_ParticleFrame50Gradient"}) {
            const auto frame = Time(name);
            if (frame && plain && *plain > 0.0) {
                std::printf("%s: %.1f us per frame, %.2fx the plain loop over as many particles\n", name,
                            *frame, *frame / *plain);
            }
        }
        const auto fifty = Time("BM_ParticleFrame50");
        const auto twoHundred = Time("BM_ParticleFrame200");
        if (fifty && twoHundred && *fifty > 0.0) {
            std::printf("200 effects cost %.2fx 50 effects\n", *twoHundred / *fifty);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
