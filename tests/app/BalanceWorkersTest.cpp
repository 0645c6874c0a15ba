// The balance workers: threads of one process sharing a job queue. Every run is the sim run of its
// level, seed and policy whatever the worker played before it, so any number of workers writes the
// same rows; a run that fails is reported and fails the command.
#include "app/BalanceWorkers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/BalanceCommand.h"
#include "app/BalanceRun.h"
#include "app/BalanceTally.h"
#include "app/Simulation.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";
const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

// The figures the sim's own trace gives for the run a balance job plays, up to the frame that
// decided it (the balance run stops at the end of that frame).
app::BalanceResult SimFigures(const app::BalanceSettings& settings, const app::BalanceJob& job) {
    std::ostringstream trace;
    std::ostringstream err;
    // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that returns
    // a value.
    EXPECT_EQ(app::RunSimulation(app::BalanceRunOptions(settings, job), trace, err), 0) << err.str();
    app::BalanceResult result;
    result.job = job;
    // Read as the balance run reads it: before the level has made the player.
    app::BalanceTally tally = app::BalanceTally::ForCurrentPlayer(result);
    std::istringstream lines(trace.str());
    // Stays at -1 until some event decides the run, then holds that event's frame number.
    long long decided = -1;
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        const long long frame = event["frame"].get<long long>();
        // Events that follow in the deciding frame still count; reading stops at the first event
        // of a later frame. If frame 700 decides, the rest of 700 is tallied and 701 is not.
        if (decided >= 0 && frame > decided) {
            break;
        }
        const std::string name = event["event"].get<std::string>();
        const double time = event["time"].get<double>();
        // Copied before the erasures below, since a run that is never decided takes its length
        // from the time of the last event read.
        last = event;
        // The tally gets the name and time as separate arguments, so the event is stripped down to
        // its own fields.
        event.erase("frame");
        event.erase("time");
        event.erase("event");
        tally.Event(name, event, time);
        if (decided < 0 && tally.over()) {
            decided = frame;
        }
    }
    if (!tally.over()) {
        result.outcome = "timeout";
        result.seconds = last.value("time", 0.0);
    }
    return result;
}

// Stone Court's runs, in an order that once mattered: a worker that had played the first three
// played the fourth (default, seed 4) differently from a fresh process.
std::vector<app::BalanceJob> StoneCourtJobs() {
    // These four must stay first and in this order to repeat the situation described above. The
    // loop below adds seeds 1 and 3 for three policies, which makes ten jobs without a duplicate.
    std::vector<app::BalanceJob> jobs{{1, "Stone Court", "random", 2},
                                      {1, "Stone Court", "random", 4},
                                      {1, "Stone Court", "default", 2},
                                      {1, "Stone Court", "default", 4}};
    for (const std::string policy : {"default", "random", "favour:Electric Bolt"}) {
        for (const std::uint64_t seed : {1, 3}) {
            jobs.push_back({1, "Stone Court", policy, seed});
        }
    }
    return jobs;
}

// Turns each result into JSON text, so one string comparison covers every field that ToJson
// writes.
std::vector<std::string> Rows(const app::BalanceSettings& settings, const std::vector<app::BalanceJob>& jobs,
                              int workers) {
    std::vector<std::string> rows;
    for (const app::BalanceResult& r :
         app::RunBalanceJobs(settings, jobs, workers, [](std::size_t, std::size_t) {})) {
        // Without this check, two runs that failed in the same way would compare as equal and the
        // test would pass.
        EXPECT_NE(r.outcome, "error") << r.error;
        rows.push_back(r.ToJson().dump());
    }
    return rows;
}

TEST(BalanceWorkers, AnyNumberOfWorkersWritesTheRowsTheSimRunsGive) {
    const app::BalanceSettings settings{kContent, 120.0, true};
    const std::vector<app::BalanceJob> jobs = StoneCourtJobs();
    const std::vector<std::string> one = Rows(settings, jobs, 1);
    // Fatal, because the loop below indexes one by job number.
    ASSERT_EQ(one.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // A worker of its own plays the job as a fresh process would.
        EXPECT_EQ(one[i], Rows(settings, {jobs[i]}, 1).at(0)) << "after the jobs before it, row " << i;
    }
    for (const int workers : {2, 4, 8}) {
        // Whole lists are compared, so the rows must also come back in job order, whichever worker
        // finishes first.
        EXPECT_EQ(Rows(settings, jobs, workers), one) << workers << " workers";
    }
    const std::vector<app::BalanceResult> rows =
        app::RunBalanceJobs(settings, jobs, 3, [](std::size_t, std::size_t) {});
    for (const app::BalanceResult& row : rows) {
        SCOPED_TRACE(row.job.policy + " seed " + std::to_string(row.job.seed));
        const app::BalanceResult sim = SimFigures(settings, row.job);
        EXPECT_EQ(row.outcome, sim.outcome);
        // Rounding to three decimals moves a time by at most half a millisecond, which is the
        // tolerance here.
        EXPECT_NEAR(row.seconds, sim.seconds, 0.0005) << "the trace keeps milliseconds";
        EXPECT_EQ(row.kills, sim.kills);
        EXPECT_EQ(row.dashes, sim.dashes);
        EXPECT_EQ(row.levelUps, sim.levelUps);
        EXPECT_DOUBLE_EQ(row.healthLow, sim.healthLow);
        EXPECT_EQ(row.damageDealt, sim.damageDealt);
        EXPECT_EQ(row.damageTaken, sim.damageTaken);
    }
}

// Stands in for the game: job 1 throws, job 3 cannot load, the others play at once.
app::BalanceResult Flaky(const app::BalanceSettings&, const app::BalanceJob& job) {
    // Covers the two ways a job can fail: an exception, which the worker has to catch because one
    // that leaves a std::thread ends the process, and a result that is itself marked as an error.
    if (job.seed == 1) {
        throw std::runtime_error("out of memory");
    }
    app::BalanceResult result;
    result.job = job;
    result.outcome = job.seed == 3 ? "error" : "win";
    result.error = job.seed == 3 ? "content refused" : "";
    result.seconds = static_cast<double>(job.seed);
    return result;
}

TEST(BalanceWorkers, AFailedJobComesBackAsAnErrorWithItsReasonAndTheOthersStillPlay) {
    std::vector<app::BalanceJob> jobs;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        jobs.push_back({0, "Yard", "default", seed});
    }
    // Filled without a lock, so the progress callback must be called by one thread at a time. The
    // expected list also requires failed jobs to count as done.
    std::vector<std::size_t> progress;
    const std::vector<app::BalanceResult> rows = app::RunBalanceJobs(
        {kYard, 60.0, false}, jobs, 4,
        [&progress](std::size_t done, std::size_t) { progress.push_back(done); }, Flaky);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
    const std::map<std::uint64_t, std::pair<std::string, std::string>> expected = {
        {1, {"error", "out of memory"}},
        {2, {"win", ""}},
        {3, {"error", "content refused"}},
        {4, {"win", ""}},
        {5, {"win", ""}},
        {6, {"win", ""}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].job.seed, i + 1) << "rows keep the jobs' order";
        EXPECT_EQ(rows[i].outcome, expected.at(i + 1).first) << "seed " << i + 1;
        EXPECT_EQ(rows[i].error, expected.at(i + 1).second) << "seed " << i + 1;
    }
}

class BalanceRunCommand : public ::testing::Test {
protected:
    // Plays three seeds for each policy on two workers and returns the command's exit code. Each
    // call writes to the same report folder, so read its files before calling again.
    int Run(const std::vector<std::string>& policies, const app::BalancePlay& play) {
        app::BalanceOptions options;
        options.content = kYard;
        options.runs = 3;
        options.policies = policies;
        options.jobs = 2;
        options.out = (scratch.path() / "report").string();
        // Both streams are emptied so that a message found afterwards belongs to this call and not
        // to an earlier one.
        out.str("");
        err.str("");
        return app::RunBalance(options, out, err, play);
    }

    test::ScratchFolder scratch{"slingdash-balance-run"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(BalanceRunCommand, ARunThatCouldNotBePlayedIsNamedAndFailsTheCommand) {
    // Of seeds 1 to 3, the first throws, the second wins and the third reports an error, hence the
    // two failures counted below. The exit code is 1 here, while a refused option gives 2.
    EXPECT_EQ(Run({"default"}, Flaky), 1);
    EXPECT_NE(err.str().find("default, seed 1 could not be played: out of memory"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("seed 3 could not be played: content refused"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("2 run(s) could not be played"), std::string::npos) << err.str();
    // The results are still written when the command fails, with a row for the run that could not
    // be played.
    const std::string csv = test::ReadFile(scratch.path() / "report" / "results.csv");
    EXPECT_NE(csv.find(",default,bot,1,error,"), std::string::npos) << "the row stays, marked: " << csv;

    const auto fine = [](const app::BalanceSettings&, const app::BalanceJob& job) {
        app::BalanceResult result;
        result.job = job;
        result.outcome = "win";
        return result;
    };
    EXPECT_EQ(Run({"default"}, fine), 0) << err.str();
}

TEST_F(BalanceRunCommand, PowersAreNamedAsTheSimsChooseNamesThemAndUnknownOnesAreListed) {
    std::vector<std::string> played;
    // Run uses two workers, so record can be entered by both at once and the list must be guarded.
    std::mutex guard;
    const auto record = [&](const app::BalanceSettings&, const app::BalanceJob& job) {
        const std::lock_guard<std::mutex> lock(guard);
        // Notes the policy as the job carries it beside the choice derived from it, so one string
        // checks both.
        played.push_back(job.policy + " -> " + app::BalanceChoice(job.policy));
        app::BalanceResult result;
        result.job = job;
        result.outcome = "win";
        return result;
    };
    for (const std::string spelling :
         {"favour:AdditionalDash", "AdditionalDash", "Additional Dash", "favour:Additional Dash"}) {
        SCOPED_TRACE(spelling);
        played.clear();
        ASSERT_EQ(Run({spelling}, record), 0) << err.str();
        // All four spellings must reach the job in the same form, the prefix with the spaced name.
        // The three entries are identical, so the order in which the workers add them does not
        // matter.
        EXPECT_EQ(played, std::vector<std::string>(3, "favour:Additional Dash -> favour:Additional Dash"));
    }
    played.clear();
    ASSERT_EQ(Run({"default", "random"}, record), 0) << err.str();
    // Six jobs of two policies may finish in any order, so entries are counted and not compared as
    // a list. Nothing after the arrow means that the default policy gives an empty choice.
    EXPECT_EQ(std::count(played.begin(), played.end(), "default -> "), 3);
    EXPECT_EQ(std::count(played.begin(), played.end(), "random -> random"), 3);

    // "Dash" is only part of a power's name; a partial match is refused and not completed to
    // "Additional Dash".
    EXPECT_EQ(Run({"Dash"}, record), 2);
    EXPECT_NE(err.str().find("unknown card policy \"Dash\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("AdditionalDash (Additional Dash)"), std::string::npos)
        << "the valid names are listed";
}

} // namespace
