/*
 * Writes each replay to a file named after the UTC time of saving, then deletes the oldest files
 * beyond the limit. Age is judged by file name alone, so the name format and the pruning depend on
 * each other: names must sort as text in the order they were made. Pruning follows a successful
 * write, so a failed save costs no older replay.
 */
#include "app/ReplayStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/DataDirectory.h"

#include "app/Replay.h"

namespace app {

namespace {
constexpr const char* kPrefix = "run-";
constexpr const char* kSuffix = ".replay.json";

bool IsReplayName(const std::string& name) {
    // The size test comes first so that the subtraction cannot wrap: "run-" has 4 characters
    // against the suffix's 12 and is rejected there.
    return name.rfind(kPrefix, 0) == 0 && name.size() > std::string(kSuffix).size() &&
           name.compare(name.size() - std::string(kSuffix).size(), std::string::npos, kSuffix) == 0;
}

// run-20261224-081900-123.replay.json: names sort as the runs ended.
std::string NameFor(std::chrono::system_clock::time_point when, int attempt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // The milliseconds within the second: a count ending in 4123 gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    // UTC keeps the order through time zone and daylight saving changes, where local time could
    // step back.
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // Zero padding makes text order match time order. The attempt number comes after the
    // milliseconds, so a second save in the same millisecond, "-01", sorts after "-00".
    std::snprintf(text, sizeof text, "%s%04d%02d%02d-%02d%02d%02d-%03d-%02d%s", kPrefix, utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis),
                  attempt, kSuffix);
    return text;
}
} // namespace

std::filesystem::path ReplayStore::DefaultFolder() {
    const std::filesystem::path data = engine::DataDirectory();
    return data.empty() ? data : data / "replays";
}

std::filesystem::path ReplayStore::Save(const Replay& replay, std::string& error) const {
    if (_folder.empty()) {
        error = "no folder for replays (neither XDG_DATA_HOME nor HOME is set)";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) {
        error = "cannot make " + _folder.string() + ": " + ec.message();
        return {};
    }
    const auto now = std::chrono::system_clock::now();
    std::filesystem::path file;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The time is taken once before the loop, so only the attempt number changes between
        // tries.
        file = _folder / NameFor(now, attempt);
        if (!std::filesystem::exists(file, ec)) {
            break;
        }
    }
    if (!replay.Save(file, error)) {
        return {};
    }
    Prune();
    return file;
}

void ReplayStore::Prune() const {
    std::error_code ec;
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
        // Other files in the folder are neither counted nor removed.
        if (entry.is_regular_file(ec) && IsReplayName(entry.path().filename().string())) {
            replays.push_back(entry.path());
        }
    }
    if (replays.size() <= static_cast<std::size_t>(kKept)) {
        return;
    }
    std::sort(replays.begin(), replays.end());
    // With 23 replays and 20 kept, indices 0, 1 and 2 are removed. Adding to `i` avoids an
    // unsigned subtraction.
    for (std::size_t i = 0; i + kKept < replays.size(); ++i) {
        // A failed removal is ignored, since the new replay is already saved.
        std::filesystem::remove(replays[i], ec);
    }
}

} // namespace app
