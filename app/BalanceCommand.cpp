#include "app/BalanceCommand.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "app/BalanceReport.h"
#include "app/BalanceWorkers.h"

namespace app {

namespace {

constexpr int kMostWorkers = 8;
constexpr int kBarWidth = 40;
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The card name of the power `policy` favours, or empty when it names none of the content's.
std::string FavouredPower(const std::string& policy, const BalanceContent& content) {
    constexpr std::string_view kFavour = "favour:";
    const std::string name = Trimmed(policy.rfind(kFavour, 0) == 0 ? policy.substr(kFavour.size()) : policy);
    for (std::size_t i = 0; i < content.powers.size(); ++i) {
        if (name == content.powers[i] || name == content.classNames[i]) {
            return content.powers[i];
        }
    }
    return {};
}

// "all" stands for every policy the content allows: the default, random cards, and each power
// favoured in turn. A power is named as --choose names it: by class or card name, with or without
// "favour:"; it is reported as "favour:" and its card name.
// Empty, with the policy it does not know in `unknown`, when one is not known.
std::vector<std::string> Policies(const std::vector<std::string>& asked, const BalanceContent& content,
                                  std::string& unknown) {
    std::vector<std::string> all{"default", "random"};
    for (const std::string& power : content.powers) {
        all.push_back("favour:" + power);
    }
    std::vector<std::string> policies;
    for (const std::string& policy : asked) {
        if (policy == "all") {
            policies.insert(policies.end(), all.begin(), all.end());
        } else if (policy == "default" || policy == "random") {
            policies.push_back(policy);
        } else if (const std::string power = FavouredPower(policy, content); !power.empty()) {
            policies.push_back("favour:" + power);
        } else {
            unknown = policy;
            return {};
        }
    }
    return policies;
}

// What the content's powers may be called, for the message that refuses an unknown one.
std::string KnownPolicies(const BalanceContent& content) {
    std::string powers;
    for (std::size_t i = 0; i < content.powers.size(); ++i) {
        powers += (i == 0 ? "" : ", ") + content.classNames[i] + " (" + content.powers[i] + ")";
    }
    return "default, random, all, or a power to favour, by class or card name, with or without "
           "\"favour:\": " +
           (powers.empty() ? std::string("the content has none") : powers);
}

// Names every run that could not be played, and why; true when there was one: the report is short
// of it, so the command fails.
bool ReportFailures(std::initializer_list<const std::vector<BalanceResult>*> lists, std::ostream& err) {
    std::size_t failed = 0;
    for (const std::vector<BalanceResult>* results : lists) {
        for (const BalanceResult& r : *results) {
            if (r.outcome == "error") {
                ++failed;
                err << "slingdash: balance: " << r.job.levelName << ", policy " << r.job.policy << ", seed "
                    << r.job.seed << " could not be played: "
                    << Trimmed(r.error.empty() ? std::string("no reason given") : r.error) << "\n";
            }
        }
    }
    if (failed > 0) {
        err << "slingdash: balance: " << failed << " run(s) could not be played\n";
    }
    return failed > 0;
}

void DrawProgress(std::ostream& err, std::size_t done, std::size_t total, double seconds) {
    // Multiplying before dividing keeps the fraction in whole numbers: 30 of 120 runs gives 40 *
    // 30 / 120 = 10 cells, where 30 / 120 alone would be 0. With no runs at all the bar is drawn
    // full.
    const int filled = total > 0 ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
    char line[160];
    // The carriage return puts each drawing over the last one. No newline follows, so the stream
    // has to be flushed for the bar to show at once.
    std::snprintf(line, sizeof line, "\r[%s%s] %zu/%zu level runs, %.1f s", std::string(filled, '#').c_str(),
                  std::string(kBarWidth - filled, '.').c_str(), done, total, seconds);
    err << line << std::flush;
}

// Whole runs of the set, one per card policy and seed. A scene without a level set has no run to
// carry: each of its levels is played alone, as before.
std::vector<BalanceJob> RunJobs(const std::vector<std::string>& policies, int runs, bool levelSet,
                                const std::vector<int>& levels, const std::vector<std::string>& names) {
    std::vector<BalanceJob> jobs;
    for (const std::string& policy : policies) {
        for (int run = 1; run <= runs; ++run) {
            if (levelSet) {
                BalanceJob job{0, names.front(), policy, static_cast<std::uint64_t>(run)};
                job.wholeRun = true;
                jobs.push_back(job);
                continue;
            }
            for (const int level : levels) {
                jobs.push_back({level - 1, names[static_cast<std::size_t>(level - 1)], policy,
                                static_cast<std::uint64_t>(run)});
            }
        }
    }
    return jobs;
}

bool Wanted(const std::vector<int>& levels, int index) {
    return std::find(levels.begin(), levels.end(), index + 1) != levels.end();
}

// The random-input and the idle player on each level the default runs reached, each starting from
// what that run held as the level began.
std::vector<BalanceJob> PlayerJobs(const std::vector<BalanceResult>& runs, const std::vector<int>& levels,
                                   const std::vector<std::string>& names) {
    std::vector<BalanceJob> jobs;
    for (const char* player : {"random", "idle"}) {
        for (const BalanceResult& run : runs) {
            if (!run.job.wholeRun || run.job.policy != "default") {
                continue;
            }
            for (const auto& [level, state] : run.runStarts) {
                if (!Wanted(levels, level) || level >= static_cast<int>(names.size())) {
                    continue;
                }
                BalanceJob job{level, names[static_cast<std::size_t>(level)], "default", run.job.seed};
                job.player = player;
                job.start = state;
                jobs.push_back(job);
            }
        }
    }
    return jobs;
}

// Each level's first try within the whole runs, as level runs of their own.
std::vector<BalanceResult> LevelsOf(const std::vector<BalanceResult>& runs, const std::vector<int>& levels) {
    std::vector<BalanceResult> results;
    for (const BalanceResult& run : runs) {
        if (!run.job.wholeRun) {
            results.push_back(run);
            continue;
        }
        for (const BalanceResult& level : run.runLevels) {
            if (Wanted(levels, level.job.level)) {
                results.push_back(level);
            }
        }
    }
    return results;
}

} // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err, const BalancePlay& play) {
    const BalanceContent content = ReadBalanceContent(options.content);
    const std::vector<std::string>& names = content.levels;
    if (names.empty()) {
        err << "slingdash: balance: the content in \"" << options.content
            << "\" does not load or holds no level (slingdash check says why)\n";
        return 2;
    }
    std::vector<int> levels = options.levels;
    if (levels.empty()) {
        for (int i = 1; i <= static_cast<int>(names.size()); ++i) {
            levels.push_back(i);
        }
    }
    for (const int level : levels) {
        if (level < 1 || level > static_cast<int>(names.size())) {
            err << "slingdash: balance: no level " << level << "; the set holds " << names.size() << "\n";
            return 2;
        }
    }
    std::string unknown;
    const std::vector<std::string> policies = Policies(options.policies, content, unknown);
    if (policies.empty()) {
        err << "slingdash: balance: unknown card policy \"" << unknown
            << "\" (known: " << KnownPolicies(content) << ")\n";
        return 2;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = options.jobs > 0 ? options.jobs : std::min(cores, kMostWorkers);
    const BalanceSettings settings{options.content, options.timeLimit, content.levelSet, names};

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto progress = [&](std::size_t done, std::size_t total) {
        DrawProgress(err, done, total, elapsed());
    };
    const std::vector<BalanceJob> runJobs = RunJobs(policies, options.runs, content.levelSet, levels, names);
    DrawProgress(err, 0, runJobs.size(), 0.0);
    const std::vector<BalanceResult> runs = RunBalanceJobs(settings, runJobs, workers, progress, play);
    err << "\n";
    const std::vector<BalanceJob> levelJobs = PlayerJobs(runs, levels, names);
    DrawProgress(err, 0, levelJobs.size(), elapsed());
    std::vector<BalanceResult> results = LevelsOf(runs, levels);
    const std::vector<BalanceResult> players = RunBalanceJobs(settings, levelJobs, workers, progress, play);
    results.insert(results.end(), players.begin(), players.end());
    const double seconds = elapsed();
    err << "\n";

    BalanceFacts facts{options.content, workers, seconds,
                       seconds > 0.0 ? 60.0 * results.size() / seconds : 0.0};
    std::string error;
    if (!WriteBalanceReport(options.out, results, runs, facts, error)) {
        err << "slingdash: balance: " << error << "\n";
        return 1;
    }
    char speed[64];
    std::snprintf(speed, sizeof speed, "%.0f", facts.runsPerMinute);
    out << "slingdash: balance: " << results.size() << " level runs in " << workers << " workers, " << speed
        << " level runs per minute; report in " << options.out << "/report.html, results in " << options.out
        << "/results.csv\n";
    return ReportFailures({&runs, &players}, err) ? 1 : 0;
}

} // namespace app
