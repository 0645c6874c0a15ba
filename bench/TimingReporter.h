#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// A console reporter that remembers each benchmark's time (the median when repeated), so that a
// program can print its figures as ratios to a baseline measured in the same run.
class TimingReporter : public benchmark::ConsoleReporter {
public:
    TimingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A benchmark with arguments is known by them too: "Horde/enemies:300/pickups:500/bullets:50".
            const std::string name = run.run_name.args.empty()
                                         ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Iteration && !_median.contains(name)) {
                _times[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _times[name] = run.GetAdjustedRealTime();
                _median.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        Summarize();
    }

protected:
    // Called once every benchmark has run.
    virtual void Summarize() = 0;

    std::optional<double> Time(const std::string& name) const {
        const auto it = _times.find(name);
        return it == _times.end() ? std::nullopt : std::optional<double>(it->second);
    }

private:
    std::map<std::string, double> _times;
    std::set<std::string> _median;
};

// main() of a benchmark program that reports through `reporter`.
inline int RunAll(int argc, char** argv, TimingReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
