#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/TouchTimeline.h"

namespace app {

// Everything needed to play a run again and to tell whether it ended the same: which build and
// content made it, the seed and run settings, every frame's time, the fingers' events and the
// power cards chosen, each on its frame, and the event trace the run wrote. The file is JSON
// (format in Replay.cpp).
struct Replay {
    static constexpr int kFormatVersion = 1;

    struct ScreenSize {
        std::int64_t frame = 1;
        int width = 0;
        int height = 0;
    };
    struct CardChoice {
        std::int64_t frame = 1;
        int card = 0;
    };
    // How the run ended: the frames it played, a digest of the world and its clock after the last
    // one, and the player and level count it was played with. A replay must end the same way.
    struct Ending {
        std::int64_t frames = 0;
        std::string digest;
        int levels = 0;
        std::string player;
    };

    std::string build;
    // The content folder as the run named it, and the digest of what it held.
    std::string content;
    std::string contentDigest;
    std::uint64_t seed = 1;
    std::vector<std::string> overrides;
    // The level the run was told to start on (-1: the stored one) and how many it was to play.
    int level = -1;
    int levels = 0;
    // The player's store as the run found it (the database file's bytes, base64); empty when the
    // run kept its store in memory, which then starts empty.
    std::string store;
    // Who played: "window" (a person; the window answered the power choices), "bot", "timeline"
    // or "none".
    std::string player = "none";
    // Unscaled seconds of each frame, the first frame first.
    std::vector<float> frameTimes;
    engine::TouchTimeline touches;
    std::vector<ScreenSize> screens;
    std::vector<CardChoice> cards;
    // The run's trace, one JSON line per event.
    std::vector<std::string> trace;
    Ending ending;

    // Writes the file whole or not at all. A path that holds anything but a regular file (a device,
    // a pipe, a link, a folder) is refused and left as it is.
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // Whether Save may write `file`: absent or a regular file; else false with the reason.
    static bool CanSaveTo(const std::filesystem::path& file, std::string& error);
    // Nothing, with the reason in `error`, when the file is missing, malformed or of another format.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace app
