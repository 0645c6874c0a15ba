// Poisson-disc sampling grows with the number of points it places: the region is scaled so that
// each run places about N points at a fixed radius, from 1,000 to 10,000. The summary prints the
// cost per point of each size as a ratio to the 1,000-point run; a flat line is linear growth.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "game/utility/PoissonDiscSampling.h"

#include "TimingReporter.h"

namespace {

// Points actually placed per requested size, for the summary.
std::map<long long, std::size_t>& Placed() {
    static std::map<long long, std::size_t> placed;
    return placed;
}

// About 0.645 points per square radius fit with 30 tries (measured); the side gives N points.
float SideFor(long long points) {
    return std::sqrt(static_cast<float>(points) / 0.645f);
}

void PoissonDisc(benchmark::State& state, long long requested) {
    const float side = SideFor(requested);
    std::size_t placed = 0;
    for (auto _ : state) {
        engine::Random::Seed(1);
        const auto points = game::PoissonDiscSampling::GeneratePoints(1.0f, engine::Vec2(side, side), 30);
        placed = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    Placed()[requested] = placed;
    state.counters["points"] = static_cast<double>(placed);
    state.counters["per_point"] =
        benchmark::Counter(static_cast<double>(state.iterations() * placed),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string NameFor(long long requested) {
    return "BM_PoissonDisc_" + std::to_string(requested);
}

class PoissonReporter : public bench::TimingReporter {
protected:
    void Summarize() override {
        const auto base = Time(NameFor(1000));
        if (!base) {
            return;
        }
        const double basePoints = static_cast<double>(Placed()[1000]);
        std::printf("\nTime per placed point relative to the 1,000-point run (1.00 = linear growth):\n");
        for (const long long size : {2000LL, 5000LL, 10000LL}) {
            const auto t = Time(NameFor(size));
            const double points = static_cast<double>(Placed()[size]);
            if (t && points > 0.0 && basePoints > 0.0) {
                std::printf("  %6lld requested, %6.0f placed: total x%.2f, per point x%.2f\n", size, points,
                            *t / *base, (*t / *base) * basePoints / points);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    for (const long long requested : {1000LL, 2000LL, 5000LL, 10000LL}) {
        benchmark::RegisterBenchmark(NameFor(requested).c_str(), PoissonDisc, requested)
            ->Unit(benchmark::kMillisecond);
    }
    PoissonReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
