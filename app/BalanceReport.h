#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

// What the report says about how it was made.
struct BalanceFacts {
    std::string content;
    int workers = 1;
    double wallSeconds = 0.0;
    double runsPerMinute = 0.0;
};

// The balance report: one page of inline SVG charts and tables (report.html) and the raw results
// (results.csv), both in `folder`. False, with the reason in `error`, when a file cannot be written.
// `results` are level runs (the bot's first tries within whole runs, and the other players' levels);
// `runs` the whole runs, for their own table.
bool WriteBalanceReport(const std::filesystem::path& folder, const std::vector<BalanceResult>& results,
                        const std::vector<BalanceResult>& runs, const BalanceFacts& facts,
                        std::string& error);

// The page alone, for the files above and for tests.
std::string BalanceReportHtml(const std::vector<BalanceResult>& results, const BalanceFacts& facts,
                              const std::vector<BalanceResult>& runs = {});
std::string BalanceResultsCsv(const std::vector<BalanceResult>& results);

// How many charts the page draws; the page checks in the browser that each one rendered.
int BalanceReportChartCount();

} // namespace app
