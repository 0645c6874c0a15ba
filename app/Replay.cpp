#include "app/Replay.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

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
//   }

namespace {

using Json = nlohmann::ordered_json;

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
    const Json& root;
    std::string& error;

    bool Fail(const std::string& path, const std::string& reason) {
        error = path + ": " + reason;
        return false;
    }

    const Json* Field(const Json& object, const char* key, const std::string& path) {
        if (!object.is_object() || !object.contains(key)) {
            Fail(path + "/" + key, "missing");
            return nullptr;
        }
        return &object[key];
    }

    bool String(const char* key, std::string& out) {
        const Json* v = Field(root, key, "");
        if (v == nullptr || !v->is_string()) {
            return v == nullptr ? false : Fail(std::string("/") + key, "expected a string");
        }
        out = v->get<std::string>();
        return true;
    }

    bool Integer(const char* key, int lowest, int highest, int& out) {
        const Json* v = Field(root, key, "");
        if (v == nullptr) {
            return false;
        }
        if (!v->is_number_integer() || v->get<std::int64_t>() < lowest || v->get<std::int64_t>() > highest) {
            return Fail(std::string("/") + key, "expected a whole number from " + std::to_string(lowest) +
                                                    " to " + std::to_string(highest));
        }
        out = v->get<int>();
        return true;
    }

    bool Frame(const Json& entry, const std::string& path, std::int64_t& out) {
        const Json* v = Field(entry, "frame", path);
        if (v == nullptr || !v->is_number_integer() || v->get<std::int64_t>() < 1) {
            return v == nullptr ? false : Fail(path + "/frame", "expected a frame number from 1");
        }
        out = v->get<std::int64_t>();
        return true;
    }

    bool FrameTimes(std::vector<float>& out) {
        const Json* runs = Field(root, "frameTimes", "");
        if (runs == nullptr || !runs->is_array()) {
            return runs == nullptr ? false : Fail("/frameTimes", "expected an array of [seconds, count]");
        }
        for (std::size_t i = 0; i < runs->size(); ++i) {
            const Json& run = (*runs)[i];
            const std::string path = "/frameTimes/" + std::to_string(i);
            if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_unsigned()) {
                return Fail(path, "expected [seconds, count]");
            }
            const double seconds = run[0].get<double>();
            const auto count = run[1].get<std::uint64_t>();
            if (!(seconds >= 0.0 && seconds <= 10.0) || count > 100'000'000) {
                return Fail(path, "frame time outside 0..10 s or count over 100000000");
            }
            out.insert(out.end(), count, static_cast<float>(seconds));
        }
        return true;
    }

    bool Screens(std::vector<Replay::ScreenSize>& out) {
        const Json* list = Field(root, "screens", "");
        if (list == nullptr || !list->is_array()) {
            return list == nullptr ? false : Fail("/screens", "expected an array");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = "/screens/" + std::to_string(i);
            Replay::ScreenSize screen;
            const Json* size = Field((*list)[i], "size", path);
            if (!Frame((*list)[i], path, screen.frame) || size == nullptr) {
                return false;
            }
            if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
                !(*size)[1].is_number_integer() || (*size)[0].get<int>() < 1 || (*size)[1].get<int>() < 1 ||
                (*size)[0].get<int>() > 16384 || (*size)[1].get<int>() > 16384) {
                return Fail(path + "/size", "expected [width, height] from 1 to 16384 pixels");
            }
            screen.width = (*size)[0].get<int>();
            screen.height = (*size)[1].get<int>();
            out.push_back(screen);
        }
        return true;
    }

    bool Cards(std::vector<Replay::CardChoice>& out) {
        const Json* list = Field(root, "cards", "");
        if (list == nullptr || !list->is_array()) {
            return list == nullptr ? false : Fail("/cards", "expected an array");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = "/cards/" + std::to_string(i);
            Replay::CardChoice choice;
            const Json* card = Field((*list)[i], "card", path);
            if (!Frame((*list)[i], path, choice.frame) || card == nullptr) {
                return false;
            }
            if (!card->is_number_integer() || card->get<std::int64_t>() < -1 ||
                card->get<std::int64_t>() > 64) {
                return Fail(path + "/card", "expected a card index from -1 to 64");
            }
            choice.card = card->get<int>();
            out.push_back(choice);
        }
        return true;
    }

    bool Strings(const char* key, std::vector<std::string>& out) {
        const Json* list = Field(root, key, "");
        if (list == nullptr) {
            return false;
        }
        if (!list->is_array()) {
            return Fail(std::string("/") + key, "expected an array of strings");
        }
        for (const Json& item : *list) {
            if (!item.is_string()) {
                return Fail(std::string("/") + key, "expected an array of strings");
            }
            out.push_back(item.get<std::string>());
        }
        return true;
    }

    bool Input(const std::string& file, engine::TouchTimeline& out) {
        const Json* input = Field(root, "input", "");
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

bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": no such file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json root;
    try {
        root = Json::parse(text.str());
    } catch (const nlohmann::json::parse_error&) {
        error = file.string() + ": not a replay (invalid JSON)";
        return std::nullopt;
    }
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
    const Json* seed = read.Field(root, "seed", "");
    const bool ok =
        read.String("build", replay.build) && read.String("content", replay.content) &&
        read.String("contentDigest", replay.contentDigest) && read.String("player", replay.player) &&
        seed != nullptr &&
        (seed->is_number_unsigned() || read.Fail("/seed", "expected a whole number from 0")) &&
        read.Strings("overrides", replay.overrides) && read.Integer("level", -1, 1000, replay.level) &&
        read.Integer("levels", 0, 1000000, replay.levels) && read.String("store", replay.store) &&
        read.FrameTimes(replay.frameTimes) && read.Screens(replay.screens) && read.Cards(replay.cards) &&
        read.Input(file.string(), replay.touches) && read.Strings("trace", replay.trace);
    if (!ok) {
        error = file.string() + ": " + reason;
        return std::nullopt;
    }
    replay.seed = seed->get<std::uint64_t>();
    return replay;
}

} // namespace app
