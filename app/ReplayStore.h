#pragma once

#include <filesystem>
#include <string>

namespace app {

struct Replay;

// The replays of the runs played in the window: $XDG_DATA_HOME/slingdash/replays/ (or
// ~/.local/share/slingdash/replays/), the newest ones kept.
class ReplayStore {
public:
    static constexpr int kKept = 20;

    // The folder from the environment; empty when neither XDG_DATA_HOME nor HOME is set.
    static std::filesystem::path DefaultFolder();

    explicit ReplayStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Saves the replay under a new name that sorts after the earlier ones, then removes the
    // oldest beyond kKept. Returns the file written, or empty with the reason in `error`.
    std::filesystem::path Save(const Replay& replay, std::string& error) const;

private:
    void Prune() const;

    std::filesystem::path _folder;
};

} // namespace app
