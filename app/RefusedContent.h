#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"

namespace app {

// Content that was refused, for a check that goes on past the refusal: each fault named by the
// level and the object it sits in ("Stone Court", "Level 1/Spawner North East"), and a copy of the
// folder with the faulty values left out, on which the levels that had no fault can still be
// checked. The copy is removed with this object.
class RefusedContent {
public:
    struct Fault {
        std::string level;  // the level's title, or "content" outside any level
        std::string object; // the object's path by names, or the file when it holds none
        std::string reason; // file, JSON path and reason, as the loader gave them
    };

    // The faults of `content` as loaded with `overrides`; none when it loads.
    RefusedContent(const std::string& content, const std::vector<std::string>& overrides);
    ~RefusedContent();
    RefusedContent(const RefusedContent&) = delete;
    RefusedContent& operator=(const RefusedContent&) = delete;

    bool refused() const { return !_faults.empty(); }
    const std::vector<Fault>& faults() const { return _faults; }
    // The levels (by title) that hold a fault.
    const std::set<std::string>& levels() const { return _levels; }
    // A copy of the folder that loads, the faulty values left out; nothing when leaving them out
    // is not enough (a file that is not JSON, a fault outside the files).
    std::optional<std::filesystem::path> Mended();

private:
    bool LeaveOut(const std::vector<engine::ContentError>& errors);

    std::string _content;
    std::vector<std::string> _overrides;
    std::vector<Fault> _faults;
    std::vector<engine::ContentError> _errors;
    std::set<std::string> _levels;
    std::filesystem::path _copy;
};

} // namespace app
