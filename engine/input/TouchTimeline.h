#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/input/TouchEvent.h"

namespace engine {

class JsonReader;

// A script of finger events, each due at a moment of unscaled time or on a frame number.
class TouchTimeline {
public:
    struct Entry {
        // Seconds of unscaled time since the world started: due on the first frame that reaches it.
        std::optional<double> time;
        // Frame number, the world's first frame being 1.
        std::optional<std::int64_t> frame;
        TouchEvent event;

        static Entry AtTime(double seconds, TouchEvent event) { return Entry{seconds, std::nullopt, event}; }
        static Entry AtFrame(std::int64_t frameNumber, TouchEvent event) {
            return Entry{std::nullopt, frameNumber, event};
        }
        bool IsDue(std::int64_t currentFrame, double unscaledTime) const;
    };

    std::vector<Entry> entries;

    // Reads a timeline file (format in TouchTimeline.cpp). On failure returns nothing and appends
    // one error per fault: the file, the JSON path inside it and the reason.
    static std::optional<TouchTimeline> Load(const std::filesystem::path& file,
                                             std::vector<ContentError>& errors);
    // The same for text already read; `file` names it in messages.
    static std::optional<TouchTimeline> Parse(std::string_view text, const std::string& file,
                                              std::vector<ContentError>& errors);
    // The timeline held by a value of a larger document (a replay's "input"), its faults at their
    // paths there.
    static std::optional<TouchTimeline> Read(const JsonReader& value);
    // The timeline in the file format, so that Parse reads back the same entries.
    std::string ToJson() const;
};

} // namespace engine
