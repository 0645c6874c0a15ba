/*
 * Turns balance results into an HTML page with inline style and script, and a CSV, and writes both
 * into one folder. WriteBalanceReport drives it: it has both texts built in memory, then saves
 * them. The page is drawn from the bot's results alone, except for the player table, which
 * compares all players, and the run table, which reads the separate list of whole runs. The
 * helpers share no state; each scans the results again for its own figures, and rows and bars are
 * matched to their labels by position.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "app/SvgChart.h"

namespace app {

namespace {

constexpr const char* kBlue = "#3b6fd8";
constexpr const char* kOrange = "#e08a2c";
constexpr const char* kRed = "#c8463c";
// Must equal the number of charts BalanceReportHtml puts on the page: two win rate bars, three box
// charts, two damage charts and the pick rates make 8. The page carries it as
// data-charts-expected.
constexpr int kCharts = 8;

using Results = std::vector<BalanceResult>;

// Distinct keys in order of first appearance, not sorted: B, A, B gives B, A. Tables and charts
// list levels and policies in this order.
std::vector<std::string> Ordered(const Results& results, std::string (*key)(const BalanceResult&)) {
    std::vector<std::string> seen;
    for (const BalanceResult& r : results) {
        if (std::find(seen.begin(), seen.end(), key(r)) == seen.end()) {
            seen.push_back(key(r));
        }
    }
    return seen;
}
std::string LevelOf(const BalanceResult& r) {
    return r.job.levelName;
}
std::string PolicyOf(const BalanceResult& r) {
    return r.job.policy;
}

// Multiplying by 100.0 first keeps the division in floating point: 1 of 3 gives 33.3, not 0. An
// empty group reads as 0 instead of dividing by zero.
double Percent(int part, int whole) {
    return whole > 0 ? 100.0 * part / whole : 0.0;
}

// Rounded once, half away from zero, as the charts round: printf alone rounds an exact half to
// even, so 76.25 would read 76.2 beside 88.75 reading 88.8.
std::string Fixed(double value, int digits = 1) {
    // With one digit, 76.25 scales to 762.5, rounds to 763 and prints as 76.3. By the time printf
    // sees the value there is no half left to round.
    const double scale = std::pow(10.0, digits);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, std::round(value * scale) / scale);
    return text;
}

// Win rate of the runs `accept` takes.
template <class Accept> double WinRate(const Results& results, Accept accept) {
    // Losses and timeouts count as runs, so 3 wins, 1 fail and 1 timeout give 60. When nothing is
    // accepted the rate is 0.
    int runs = 0;
    int wins = 0;
    for (const BalanceResult& r : results) {
        if (accept(r)) {
            ++runs;
            wins += r.outcome == "win" ? 1 : 0;
        }
    }
    return Percent(wins, runs);
}

// One spread per level, at the same index as its name in `levels`; LevelTable and the box charts
// rely on that. Runs that could not be played are left out, and `wonOnly` narrows the sample to
// wins, for figures such as clear time that mean nothing for a lost run.
template <class Value>
std::vector<SvgChart::Spread> PerLevel(const Results& results, const std::vector<std::string>& levels,
                                       bool wonOnly, Value value) {
    std::vector<SvgChart::Spread> spreads;
    for (const std::string& level : levels) {
        std::vector<double> sample;
        for (const BalanceResult& r : results) {
            if (r.job.levelName == level && r.outcome != "error" && (!wonOnly || r.outcome == "win")) {
                sample.push_back(value(r));
            }
        }
        // Pushed even for an empty sample: skipping a level without matching runs would shift the
        // later spreads onto the wrong names.
        spreads.push_back(SvgChart::Spread::Of(sample));
    }
    return spreads;
}

// Adds up damage per source over all the results, then turns each sum into its share of the total.
// Sources with 300 and 100 get 75 % and 25 %. Long runs therefore weigh more than short ones,
// since amounts are pooled and not averaged per run.
std::string DamageShare(const Results& results, bool dealt, const char* title, const char* color) {
    std::map<std::string, long long> totals;
    long long all = 0;
    for (const BalanceResult& r : results) {
        for (const auto& [source, amount] : dealt ? r.damageDealt : r.damageTaken) {
            totals[source] += amount;
            all += amount;
        }
    }
    // A map is ordered by its keys, so the totals are copied out to be sorted by amount, largest
    // first. Sources with equal amounts may come in either order.
    std::vector<std::pair<std::string, long long>> sorted(totals.begin(), totals.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> labels;
    SvgChart::Series share{"share", {}, color};
    for (const auto& [source, amount] : sorted) {
        labels.push_back(source);
        // With no damage at all the shares stay 0 instead of dividing by zero.
        share.values.push_back(all > 0 ? 100.0 * static_cast<double>(amount) / static_cast<double>(all)
                                       : 0.0);
    }
    return SvgChart::Bars(title, labels, {share}, 100.0, "%");
}

// The bars are the powers picked in at least one run, in name order because they pass through a
// set. Both series are filled in the same loop, so they stay lined up with the labels.
std::string PickRates(const Results& results) {
    std::set<std::string> names;
    for (const BalanceResult& r : results) {
        names.insert(r.powers.begin(), r.powers.end());
    }
    const int runs = static_cast<int>(results.size());
    std::vector<std::string> labels(names.begin(), names.end());
    SvgChart::Series picked{"picked in run", {}, kBlue};
    SvgChart::Series evolved{"evolved in run", {}, kOrange};
    for (const std::string& name : labels) {
        int p = 0;
        int e = 0;
        for (const BalanceResult& r : results) {
            // A run counts once however often it lists the power, so a rate cannot pass 100 %. A
            // power listed three times in one run out of four reads 25 %, not 75 %.
            p += std::count(r.powers.begin(), r.powers.end(), name) > 0 ? 1 : 0;
            e += std::count(r.evolved.begin(), r.evolved.end(), name) > 0 ? 1 : 0;
        }
        picked.values.push_back(Percent(p, runs));
        evolved.values.push_back(Percent(e, runs));
    }
    return SvgChart::Bars("Pick and evolution rate per power (share of all runs)", labels, {picked, evolved},
                          100.0, "%");
}

std::string LevelTable(const Results& results, const std::vector<std::string>& levels) {
    std::ostringstream html;
    html << "<table><tr><th>level</th><th>runs</th><th>wins</th><th>fails</th><th>timeouts</th><th>win "
            "rate</th>"
            "<th>median clear time</th><th>median health low</th><th>kills / min</th></tr>\n";
    // All three lists are indexed like `levels`, so entry i belongs to table row i. Clear time is
    // taken from wins alone; the other two also include lost and timed-out runs.
    const auto clear = PerLevel(results, levels, true, [](const BalanceResult& r) { return r.seconds; });
    const auto low =
        PerLevel(results, levels, false, [](const BalanceResult& r) { return 100.0 * r.healthLow; });
    const auto kpm = PerLevel(results, levels, false, [](const BalanceResult& r) {
        // 30 kills in 90 seconds are 30 / 1.5 = 20 per minute. A run of no length gives 0 instead
        // of dividing by zero.
        return r.seconds > 0.0 ? r.kills / (r.seconds / 60.0) : 0.0;
    });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int runs = 0;
        // Reading an outcome that did not occur through operator[] yields 0, so the row needs no
        // check for missing ones.
        std::map<std::string, int> outcomes;
        for (const BalanceResult& r : results) {
            if (r.job.levelName == levels[i]) {
                ++runs;
                ++outcomes[r.outcome];
            }
        }
        html << "<tr><td>" << SvgChart::Escape(levels[i]) << "</td><td>" << runs << "</td><td>"
             << outcomes["win"] << "</td><td>" << outcomes["fail"] << "</td><td>" << outcomes["timeout"]
             << "</td><td>" << Fixed(Percent(outcomes["win"], runs)) << " %</td><td>"
             << Fixed(clear[i].median) << " s</td><td>" << Fixed(low[i].median) << " %</td><td>"
             << Fixed(kpm[i].median) << "</td></tr>\n";
    }
    html << "</table>\n";
    return html.str();
}

// Styles the tables and, by class name, the charts' SVG. The script below finds the charts by the
// same `svg.chart` and its message by the `render-check` id, so renaming either affects both
// strings and the page's markup.
const char* kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;background:#fafafa}
h1{font-size:22px}h2{font-size:17px;margin-top:28px}
svg.chart{display:block;margin:12px 0;background:#fff;border:1px solid #ddd}
.title{font-size:14px;font-weight:bold}.label{font-size:12px;text-anchor:end}.tick{font-size:10px;text-anchor:middle;fill:#666}
.value,.legend{font-size:11px}.grid{stroke:#e4e4e4}.band{fill:#4caf50;opacity:.12}
.whisker{stroke:#555;stroke-width:1.5}.iqr{fill:#9bb7ee;stroke:#3b6fd8}.median{stroke:#c8463c;stroke-width:2}
table{border-collapse:collapse;background:#fff}td,th{border:1px solid #ddd;padding:4px 8px;font-size:13px;text-align:right}
td:first-child,th:first-child{text-align:left}#render-check{color:#888;font-size:12px})";

// Runs in the browser: every chart must have been laid out with a size, or the page says which
// did not. The browser test reads the verdict from the body's attributes.
const char* kRenderCheck = R"(<script>
window.addEventListener('load', function () {
  var errors = [];
  var charts = document.querySelectorAll('svg.chart');
  charts.forEach(function (chart, i) {
    var box = chart.getBBox();
    if (!(box.width > 0 && box.height > 0) || chart.querySelectorAll('rect,line').length === 0) {
      errors.push('chart ' + (i + 1) + ' drew nothing');
    }
  });
  document.body.setAttribute('data-charts-rendered', String(charts.length - errors.length));
  document.body.setAttribute('data-render-errors', errors.join('; '));
  document.getElementById('render-check').textContent =
      errors.length ? 'Render check: ' + errors.join('; ') : 'Render check: all ' + charts.length + ' charts drawn.';
});
</script>)";

bool ByTheBot(const BalanceResult& r) {
    return r.job.player == "bot";
}

// Per level: how the bot (its first try within a run), the random-input player and the idle player
// fare from the same start, against what each should come to.
std::string PlayerTable(const Results& results, const std::vector<std::string>& levels) {
    std::ostringstream html;
    html << "<table><tr><th>level</th><th>bot, first try (70-95 %)</th><th>random input (at most 30 %)"
            "</th><th>idle (none)</th></tr>";
    for (const std::string& level : levels) {
        html << "<tr><td>" << SvgChart::Escape(level) << "</td>";
        // These strings are compared with job.player, and their order is that of the header's
        // columns. Results of other card policies are skipped, because the random and idle players
        // start from the default runs and must be set against those.
        for (const char* player : {"bot", "random", "idle"}) {
            int runs = 0;
            int wins = 0;
            for (const BalanceResult& r : results) {
                if (r.job.levelName == level && r.job.player == player && r.job.policy == "default" &&
                    r.outcome != "error") {
                    ++runs;
                    wins += r.outcome == "win" ? 1 : 0;
                }
            }
            // A dash marks a player with no runs on the level, which a plain 0 % would hide. 17
            // wins in 20 runs read "85.0 % of 20".
            html << "<td>" << (runs > 0 ? Fixed(Percent(wins, runs)) + " % of " + std::to_string(runs) : "-")
                 << "</td>";
        }
        html << "</tr>";
    }
    html << "</table>\n";
    return html.str();
}

// Per card policy: how many whole runs cleared the set and how many evolved one power, two or more.
std::string RunTable(const Results& runs) {
    std::ostringstream html;
    html << "<table><tr><th>card policy</th><th>runs</th><th>set cleared</th><th>1+ evolution</th>"
            "<th>2+ evolutions</th><th>evolutions per run</th></tr>";
    // Policies are listed from all the results given, but only played whole runs are counted, so a
    // policy without one still gets a row of zeros.
    for (const std::string& policy : Ordered(runs, PolicyOf)) {
        int count = 0;
        int cleared = 0;
        int one = 0;
        int two = 0;
        int evolutions = 0;
        for (const BalanceResult& r : runs) {
            if (r.job.policy != policy || !r.job.wholeRun || r.outcome == "error") {
                continue;
            }
            const int evolved = static_cast<int>(r.evolved.size());
            ++count;
            cleared += r.runCleared ? 1 : 0;
            // The columns overlap: a run that evolved three powers adds 1 to both "1+" and "2+",
            // and 3 to the sum behind the average.
            one += evolved >= 1 ? 1 : 0;
            two += evolved >= 2 ? 1 : 0;
            evolutions += evolved;
        }
        html << "<tr><td>" << SvgChart::Escape(policy) << "</td><td>" << count << "</td><td>" << cleared
             << "</td><td>" << one << "</td><td>" << two << "</td><td>"
             << Fixed(count > 0 ? static_cast<double>(evolutions) / count : 0.0) << "</td></tr>";
    }
    html << "</table>\n";
    return html.str();
}

// "1 level", "5 levels".
std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

int BalanceReportChartCount() {
    return kCharts;
}

std::string BalanceReportHtml(const Results& everyone, const BalanceFacts& facts, const Results& runs) {
    Results results;
    // Keeps the random and idle players out of the charts, where their low win rates would pass
    // for the bot's. Levels and policies are then listed from the bot's results, so those set the
    // rows of the player table too.
    std::copy_if(everyone.begin(), everyone.end(), std::back_inserter(results), ByTheBot);
    const std::vector<std::string> levels = Ordered(results, LevelOf);
    const std::vector<std::string> policies = Ordered(results, PolicyOf);
    std::ostringstream html;
    // The render-check paragraph keeps its "not run" text until the script replaces it on load.
    // The expected chart count goes into the body tag, beside the attributes where the script puts
    // its own count and errors.
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Slingdash balance "
            "report</title>"
         << "<style>" << kStyle << "</style></head>\n<body data-charts-expected=\"" << kCharts << "\">\n"
         << "<h1>Slingdash balance report</h1>\n<p>" << results.size() << " level runs of \""
         << SvgChart::Escape(facts.content) << "\" by the bot over "
         << Counted(levels.size(), "level", "levels") << " and "
         << Counted(policies.size(), "card policy", "card policies") << ", in " << facts.workers
         << " worker threads: " << Fixed(facts.wallSeconds) << " s, " << Fixed(facts.runsPerMinute, 0)
         << " level runs per minute.</p>\n"
         << "<p id=\"render-check\">Render check: not run (scripts are off).</p>\n";

    html << "<h2>Levels</h2>\n<p>The table counts the runs of every card policy; the first chart, the "
            "default policy's alone.</p>\n"
         << LevelTable(results, levels);
    if (!runs.empty()) {
        html << "<h2>Runs</h2>\n<p>Whole runs of the set by the bot: the build carried from level to level, "
                "a lost level tried again (three tries), evolutions counted at the end of the run. A level's "
                "figures above and below are its first try within these runs.</p>\n"
             << RunTable(runs);
    }
    // The sizes differ exactly when the filter dropped something, that is, when someone other than
    // the bot played.
    if (everyone.size() != results.size()) {
        html << "<h2>Players</h2>\n<p>Each level played by the random-input player and the idle player "
                "from where the bot's run (default card policy, same seed) met it.</p>\n"
             << PlayerTable(everyone, levels);
    }
    const auto isDefault = [](const BalanceResult& r) { return r.job.policy == "default"; };
    SvgChart::Series winRate{"default policy", {}, kBlue};
    // One value per level, in the order of the labels passed to the chart. Other policies are
    // filtered out here, so random or favoured cards cannot move a bar that is held against the
    // target band.
    for (const std::string& level : levels) {
        winRate.values.push_back(WinRate(
            results, [&](const BalanceResult& r) { return isDefault(r) && r.job.levelName == level; }));
    }
    // The band repeats the 70-95 % in this title and in PlayerTable's header; a new target has to
    // be changed in all three.
    html << SvgChart::Bars(
        "Win rate per level, default card policy: the bot's own taste (target band 70-95 %)", levels,
        {winRate}, 100.0, "%", std::make_pair(70.0, 95.0));
    // Runs are pooled over the levels, not averaged level by level: 9 wins of 10 on one level and
    // 0 of 30 on another give 22.5 %, not 45 %.
    SvgChart::Series byPolicy{"all levels", {}, kOrange};
    for (const std::string& policy : policies) {
        byPolicy.values.push_back(
            WinRate(results, [&](const BalanceResult& r) { return r.job.policy == policy; }));
    }
    html << SvgChart::Bars("Win rate per card policy", policies, {byPolicy}, 100.0, "%");
    html << SvgChart::Boxes("Clear time per level, won runs (min, quartiles, max)", levels,
                            PerLevel(results, levels, true, [](const BalanceResult& r) { return r.seconds; }),
                            "s");
    html << SvgChart::Boxes(
        "Health low-water mark per level", levels,
        PerLevel(results, levels, false, [](const BalanceResult& r) { return 100.0 * r.healthLow; }),
        "% of max");
    html << SvgChart::Boxes(
        "Kills per minute per level", levels,
        PerLevel(results, levels, false,
                 [](const BalanceResult& r) { return r.seconds > 0.0 ? r.kills / (r.seconds / 60.0) : 0.0; }),
        "kills/min");
    html << "<h2>Damage</h2>\n"
         << DamageShare(results, true, "Damage dealt by the player, share per power and source", kBlue)
         << DamageShare(results, false, "Damage taken by the player, share per source", kRed);
    html << "<h2>Powers</h2>\n" << PickRates(results);
    // The link is relative, so it works only while both files lie in the same folder, where
    // WriteBalanceReport puts them.
    html << "<p>Raw results: <a href=\"results.csv\">results.csv</a>.</p>\n"
         << kRenderCheck << "\n</body></html>\n";
    return html.str();
}

// Takes two passes: the first collects the damage sources met in any result, the second writes the
// rows. The columns must be known before the header is written, and the sets fix one sorted order
// for header and rows alike.
std::string BalanceResultsCsv(const Results& results) {
    std::set<std::string> dealt;
    std::set<std::string> taken;
    for (const BalanceResult& r : results) {
        for (const auto& [source, amount] : r.damageDealt) {
            dealt.insert(source);
        }
        for (const auto& [source, amount] : r.damageTaken) {
            taken.insert(source);
        }
    }
    std::ostringstream csv;
    csv << "level,levelName,policy,player,seed,outcome,seconds,healthLow,kills,dashes,levelUps,powers,"
           "evolved";
    // The prefixes keep the two groups apart when a source both deals and takes damage.
    for (const std::string& s : dealt) {
        csv << ",dealt:" << s;
    }
    for (const std::string& s : taken) {
        csv << ",taken:" << s;
    }
    csv << "\n";
    // Quoted and joined with semicolons, so a list stays in one CSV column: A and B become "A;B",
    // and an empty list becomes a pair of quotes.
    const auto joined = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) {
            out += (out.empty() ? "" : ";") + n;
        }
        return "\"" + out + "\"";
    };
    for (const BalanceResult& r : results) {
        // The level column is the index from 0, while the command line counts levels from 1.
        // Health low is written as a fraction, not as the percentage the page shows.
        csv << r.job.level << ",\"" << r.job.levelName << "\"," << r.job.policy << ',' << r.job.player << ','
            << r.job.seed << ',' << r.outcome << ',' << Fixed(r.seconds, 3) << ',' << Fixed(r.healthLow, 3)
            << ',' << r.kills << ',' << r.dashes << ',' << r.levelUps << ',' << joined(r.powers) << ','
            << joined(r.evolved);
        // Same order as in the header. A source the run never met is written as 0, since leaving
        // it out would shift the columns after it.
        for (const std::string& s : dealt) {
            const auto it = r.damageDealt.find(s);
            csv << ',' << (it != r.damageDealt.end() ? it->second : 0);
        }
        for (const std::string& s : taken) {
            const auto it = r.damageTaken.find(s);
            csv << ',' << (it != r.damageTaken.end() ? it->second : 0);
        }
        csv << "\n";
    }
    return csv.str();
}

bool WriteBalanceReport(const std::filesystem::path& folder, const Results& results, const Results& runs,
                        const BalanceFacts& facts, std::string& error) {
    // With an error code the call reports failure here instead of throwing. A folder that already
    // exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    // Both texts are finished before a file is opened. The CSV gets the results of all players,
    // while the page does its own filtering.
    const std::pair<const char*, std::string> files[] = {
        {"report.html", BalanceReportHtml(results, facts, runs)},
        {"results.csv", BalanceResultsCsv(results)}};
    for (const auto& [name, text] : files) {
        // Binary mode keeps line ends as written on every platform, and trunc replaces an earlier
        // report.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << text;
        // Output is buffered, so a full disk may show only on flushing; the check has to come
        // after it. A file that failed to open is caught by the same test. If the second file
        // fails, the first stays written.
        out.flush();
        if (!out) {
            error = "cannot write " + (folder / name).string();
            return false;
        }
    }
    return true;
}

} // namespace app
