#include "app/Replay.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"

namespace app {

// A replay file:
//
//   {
//     "slingdashReplay": 1,                      format version
//     "build": "0.1.0-1a2b3c4d5e6f",             the program that recorded it
//     "content": "content", "contentDigest": "fnv1a64:...",
//     "seed": 1, "overrides": ["Obj:Comp.field=JSON"], "player": "bot",
//     "level": -1, "levels": 0, "store": "U1FMaXRl...",   --level, --levels, the store's bytes
//     "frameTimes": [[0.016666668, 2400], [0.017, 1]],   runs of equal frame times
//     "screens": [{"frame": 1, "size": [540, 960]}],     the screen from that frame on
//     "cards": [{"frame": 92, "card": 0}],               power cards chosen, on their frame
//     "input": {"events": [...]},                        touch timeline format, on frames
//     "trace": ["{\"frame\":1,...}", ...]                the run's event lines
//     "end": {"frames": 2401, "digest": "fnv1a64:...", "levels": 0, "player": "bot"}
//   }

namespace {

using Json = nlohmann::ordered_json;

// A replay longer than this is not one the game recorded (46 hours at 60 frames a second); reading
// one would only exhaust memory.
constexpr std::uint64_t kMaxFrames = 10'000'000;

// The value of a whole number, when it is one: unsigned numbers beyond the signed range are taken
// as they are, not wrapped to negatives.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto value = v.get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(INT64_MAX) ? std::optional<std::int64_t>(INT64_MAX)
                                                             : static_cast<std::int64_t>(value);
    }
    return v.is_number_integer() ? std::optional<std::int64_t>(v.get<std::int64_t>()) : std::nullopt;
}

Json FrameTimeRuns(const std::vector<float>& times) {
    Json runs = Json::array();
    for (std::size_t i = 0; i < times.size();) {
        std::size_t end = i + 1;
        while (end < times.size() && times[end] == times[i]) {
            ++end;
        }
        runs.push_back(Json::array({times[i], end - i}));
        i = end;
    }
    return runs;
}

// Reads the parts of a replay, stopping at the first fault, which it keeps in `error`.
struct Reader {
    const nlohmann::json& root;
    std::string& error;

    bool Fail(const std::string& path, const std::string& reason) {
        error = path + ": " + reason;
        return false;
    }

    const nlohmann::json* Field(const nlohmann::json& object, const char* key, const std::string& path) {
        if (!object.is_object() || !object.contains(key)) {
            Fail(path + "/" + key, "missing");
            return nullptr;
        }
        return &object[key];
    }

    bool String(const char* key, std::string& out) {
        const nlohmann::json* v = Field(root, key, "");
        if (v == nullptr || !v->is_string()) {
            return v == nullptr ? false : Fail(std::string("/") + key, "expected a string");
        }
        out = v->get<std::string>();
        return true;
    }

    bool Integer(const char* key, int lowest, int highest, int& out) {
        const nlohmann::json* v = Field(root, key, "");
        if (v == nullptr) {
            return false;
        }
        const std::optional<std::int64_t> value = WholeNumber(*v);
        if (!value || *value < lowest || *value > highest) {
            return Fail(std::string("/") + key, "expected a whole number from " + std::to_string(lowest) +
                                                    " to " + std::to_string(highest));
        }
        out = static_cast<int>(*value);
        return true;
    }

    bool Frame(const nlohmann::json& entry, const std::string& path, std::int64_t& out) {
        const nlohmann::json* v = Field(entry, "frame", path);
        const std::optional<std::int64_t> frame = v == nullptr ? std::nullopt : WholeNumber(*v);
        if (!frame || *frame < 1) {
            return v == nullptr ? false : Fail(path + "/frame", "expected a frame number from 1");
        }
        out = *frame;
        return true;
    }

    bool FrameTimes(std::vector<float>& out) {
        const nlohmann::json* runs = Field(root, "frameTimes", "");
        if (runs == nullptr || !runs->is_array()) {
            return runs == nullptr ? false : Fail("/frameTimes", "expected an array of [seconds, count]");
        }
        for (std::size_t i = 0; i < runs->size(); ++i) {
            const nlohmann::json& run = (*runs)[i];
            const std::string path = "/frameTimes/" + std::to_string(i);
            if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_unsigned()) {
                return Fail(path, "expected [seconds, count]");
            }
            const double seconds = run[0].get<double>();
            const auto count = run[1].get<std::uint64_t>();
            if (!(seconds >= 0.0 && seconds <= 10.0)) {
                return Fail(path, "frame time outside 0..10 s");
            }
            if (count > kMaxFrames - out.size()) {
                return Fail(path, "more than " + std::to_string(kMaxFrames) + " frames in all");
            }
            out.insert(out.end(), count, static_cast<float>(seconds));
        }
        return true;
    }

    bool Screens(std::vector<Replay::ScreenSize>& out) {
        const nlohmann::json* list = Field(root, "screens", "");
        if (list == nullptr || !list->is_array()) {
            return list == nullptr ? false : Fail("/screens", "expected an array");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = "/screens/" + std::to_string(i);
            Replay::ScreenSize screen;
            const nlohmann::json* size = Field((*list)[i], "size", path);
            if (!Frame((*list)[i], path, screen.frame) || size == nullptr) {
                return false;
            }
            const auto pixels = [&](std::size_t at) {
                const std::optional<std::int64_t> n = WholeNumber((*size)[at]);
                return n && *n >= 1 && *n <= 16384 ? static_cast<int>(*n) : 0;
            };
            if (!size->is_array() || size->size() != 2 || pixels(0) == 0 || pixels(1) == 0) {
                return Fail(path + "/size", "expected [width, height] from 1 to 16384 pixels");
            }
            screen.width = pixels(0);
            screen.height = pixels(1);
            out.push_back(screen);
        }
        return true;
    }

    bool Cards(std::vector<Replay::CardChoice>& out) {
        const nlohmann::json* list = Field(root, "cards", "");
        if (list == nullptr || !list->is_array()) {
            return list == nullptr ? false : Fail("/cards", "expected an array");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = "/cards/" + std::to_string(i);
            Replay::CardChoice choice;
            const nlohmann::json* card = Field((*list)[i], "card", path);
            if (!Frame((*list)[i], path, choice.frame) || card == nullptr) {
                return false;
            }
            const std::optional<std::int64_t> index = WholeNumber(*card);
            if (!index || *index < -1 || *index > 64) {
                return Fail(path + "/card", "expected a card index from -1 to 64");
            }
            choice.card = static_cast<int>(*index);
            out.push_back(choice);
        }
        return true;
    }

    bool Strings(const char* key, std::vector<std::string>& out) {
        const nlohmann::json* list = Field(root, key, "");
        if (list == nullptr) {
            return false;
        }
        if (!list->is_array()) {
            return Fail(std::string("/") + key, "expected an array of strings");
        }
        for (const nlohmann::json& item : *list) {
            if (!item.is_string()) {
                return Fail(std::string("/") + key, "expected an array of strings");
            }
            out.push_back(item.get<std::string>());
        }
        return true;
    }

    bool End(Replay::Ending& out) {
        const nlohmann::json* end = Field(root, "end", "");
        if (end == nullptr || !end->is_object()) {
            return end == nullptr ? false : Fail("/end", "expected an object");
        }
        const std::optional<std::int64_t> frames =
            end->contains("frames") ? WholeNumber((*end)["frames"]) : std::nullopt;
        const std::optional<std::int64_t> levels =
            end->contains("levels") ? WholeNumber((*end)["levels"]) : std::nullopt;
        if (!frames || *frames < 0 || *frames > static_cast<std::int64_t>(kMaxFrames)) {
            return Fail("/end/frames", "expected a frame count from 0 to " + std::to_string(kMaxFrames));
        }
        if (!levels || *levels < 0 || *levels > 1000000) {
            return Fail("/end/levels", "expected a whole number from 0 to 1000000");
        }
        for (const char* key : {"digest", "player"}) {
            if (!end->contains(key) || !(*end)[key].is_string()) {
                return Fail(std::string("/end/") + key, "expected a string");
            }
        }
        out = {*frames, (*end)["digest"].get<std::string>(), static_cast<int>(*levels),
               (*end)["player"].get<std::string>()};
        return true;
    }

    bool Input(const std::string& file, engine::TouchTimeline& out) {
        const nlohmann::json* input = Field(root, "input", "");
        if (input == nullptr) {
            return false;
        }
        std::vector<engine::ContentError> errors;
        std::optional<engine::TouchTimeline> timeline =
            engine::TouchTimeline::Parse(input->dump(), file, errors);
        if (!timeline) {
            return Fail("/input" + (errors.empty() ? "" : errors.front().path),
                        errors.empty() ? "invalid" : errors.front().reason);
        }
        out = std::move(*timeline);
        return true;
    }
};

} // namespace

bool Replay::CanSaveTo(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular) {
        return true;
    }
    error = "cannot write " + file.string() + ": " +
            (ec ? ec.message() : std::string("it is not a regular file, and is left as it is"));
    return false;
}

bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
    if (!CanSaveTo(file, error)) {
        return false;
    }
    Json root;
    root["slingdashReplay"] = kFormatVersion;
    root["build"] = build;
    root["content"] = content;
    root["contentDigest"] = contentDigest;
    root["seed"] = seed;
    root["overrides"] = overrides;
    root["level"] = level;
    root["levels"] = levels;
    root["store"] = store;
    root["player"] = player;
    root["frameTimes"] = FrameTimeRuns(frameTimes);
    root["screens"] = Json::array();
    for (const ScreenSize& s : screens) {
        root["screens"].push_back({{"frame", s.frame}, {"size", {s.width, s.height}}});
    }
    root["cards"] = Json::array();
    for (const CardChoice& c : cards) {
        root["cards"].push_back({{"frame", c.frame}, {"card", c.card}});
    }
    root["input"] = Json::parse(touches.ToJson());
    root["trace"] = trace;
    root["end"] = {{"frames", ending.frames},
                   {"digest", ending.digest},
                   {"levels", ending.levels},
                   {"player", ending.player}};

    // Written beside the target and moved over it, so that a failed write leaves no half file.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << root.dump() << '\n';
        out.flush();
        if (!out) {
            error = "cannot write " + partial.string();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    // Read as content is read: no file can hang, exhaust or abort the process.
    std::vector<engine::ContentError> errors;
    std::optional<nlohmann::json> parsed = engine::JsonFile::Load(file, errors);
    if (!parsed) {
        error = errors.empty() ? file.string() + ": unreadable" : errors.front().ToString();
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object() || !root.contains("slingdashReplay")) {
        error = file.string() + ": not a replay";
        return std::nullopt;
    }
    if (root["slingdashReplay"] != kFormatVersion) {
        error = file.string() + ": replay format " + root["slingdashReplay"].dump() +
                ", this build reads format " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    Replay replay;
    std::string reason;
    Reader read{root, reason};
    const nlohmann::json* seed = read.Field(root, "seed", "");
    const bool ok = read.String("build", replay.build) && read.String("content", replay.content) &&
                    read.String("contentDigest", replay.contentDigest) &&
                    read.String("player", replay.player) && seed != nullptr &&
                    (seed->is_number_unsigned() || read.Fail("/seed", "expected a whole number from 0")) &&
                    read.Strings("overrides", replay.overrides) &&
                    read.Integer("level", -1, 1000, replay.level) &&
                    read.Integer("levels", 0, 1000000, replay.levels) && read.String("store", replay.store) &&
                    read.FrameTimes(replay.frameTimes) && read.Screens(replay.screens) &&
                    read.Cards(replay.cards) && read.Input(file.string(), replay.touches) &&
                    read.Strings("trace", replay.trace) && read.End(replay.ending);
    if (!ok) {
        error = file.string() + ": " + reason;
        return std::nullopt;
    }
    replay.seed = seed->get<std::uint64_t>();
    return replay;
}

} // namespace app
