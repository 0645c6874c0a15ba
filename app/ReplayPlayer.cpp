#include "app/ReplayPlayer.h"

#include <fstream>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"

#include "app/Base64.h"
#include "app/BuildId.h"
#include "app/ContentDigest.h"
#include "app/GameSession.h"
#include "app/ReplayInput.h"
#include "app/TraceWriter.h"

namespace app {

namespace {
// "frame 812, event hit" for a trace line; what is known of it when it does not parse.
std::string Describe(const std::string& line) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("frame") || !parsed.contains("event")) {
        return "an unreadable line";
    }
    return "frame " + parsed["frame"].dump() + ", event " + parsed["event"].get<std::string>();
}

std::size_t CountLevelEnds(const std::vector<std::string>& lines) {
    std::size_t count = 0;
    for (const std::string& line : lines) {
        count += line.find(R"("event":"worldDigest")") != std::string::npos ? 1 : 0;
    }
    return count;
}
} // namespace

std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(const std::string& file, const std::string& content,
                                                 std::ostream& err) {
    std::string error;
    std::optional<Replay> replay = Replay::Load(file, error);
    if (!replay) {
        err << "slingdash: replay refused: " << error << "\n";
        return nullptr;
    }
    if (replay->build != BuildId()) {
        err << "slingdash: replay refused: " << file << " was recorded by build " << replay->build
            << " and this is build " << BuildId() << "; it would not play the same\n";
        return nullptr;
    }
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
    player->_content = content.empty() ? replay->content : content;
    const std::string digest = ContentDigest(player->_content);
    if (digest != replay->contentDigest) {
        err << "slingdash: replay refused: the content in \"" << player->_content << "\" is not the content "
            << file << " was recorded on (digest " << (digest.empty() ? "unreadable" : digest)
            << ", recorded " << replay->contentDigest << ")\n";
        return nullptr;
    }
    player->_replay = std::move(*replay);
    return player;
}

ReplayPlayer::~ReplayPlayer() {
    Stop();
}

bool ReplayPlayer::Start(std::ostream* traceOut, std::ostream& err) {
    Stop();
    _lines.clear();
    _played = 0;
    if (traceOut == nullptr) {
        _nullOut = std::make_unique<std::ostream>(nullptr);
    }
    _trace = std::make_unique<TraceWriter>(traceOut != nullptr ? *traceOut : *_nullOut);
    _trace->SetLineObserver([this](const std::string& line) { _lines.push_back(line); });
    // The content was loaded for the screen of the first frame.
    if (!_replay.screens.empty()) {
        engine::Screen::SetResolution(_replay.screens.front().width, _replay.screens.front().height);
    }
    SimulationOptions options;
    options.content = _content;
    options.seed = _replay.seed;
    options.overrides = _replay.overrides;
    options.level = _replay.level;
    options.levels = _replay.levels;
    if (!CopyStore(err)) {
        return false;
    }
    options.store = _storeCopy.empty() ? std::string(engine::KeyValueStore::kInMemory) : _storeCopy.string();
    _session = GameSession::Load(options, err);
    if (!_session) {
        Stop();
        return false;
    }
    _session->world().GetService<engine::InputSystem>().SetBackend(std::make_unique<ReplayInput>(_replay));
    if (_replay.player != "none") {
        _session->TraceTouches(); // as the run that had fingers did
    }
    return true;
}

void ReplayPlayer::StepFrame() {
    if (Done() || !_session) {
        return;
    }
    _session->Step(_replay.frameTimes[_played]);
    ++_played;
}

void ReplayPlayer::Stop() {
    _trace.reset(); // writes the last lines while the world is still there
    _session.reset();
    if (!_storeCopy.empty()) {
        std::error_code ignored;
        std::filesystem::remove(_storeCopy, ignored);
        _storeCopy.clear();
    }
}

// The run plays on a copy of the store it found, so that the player's own saves stay as they are.
bool ReplayPlayer::CopyStore(std::ostream& err) {
    if (_replay.store.empty()) {
        return true;
    }
    const std::optional<std::string> bytes = Base64Decode(_replay.store);
    if (!bytes) {
        err << "slingdash: replay refused: its store is not base64\n";
        return false;
    }
    static int copies = 0;
    _storeCopy =
        std::filesystem::temp_directory_path() / ("slingdash-replay-store-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(++copies) + ".sqlite3");
    std::ofstream out(_storeCopy, std::ios::binary | std::ios::trunc);
    out << *bytes;
    out.flush();
    if (!out) {
        err << "slingdash: cannot copy the replay's store to " << _storeCopy.string() << "\n";
        _storeCopy.clear();
        return false;
    }
    return true;
}

bool ReplayPlayer::Finish(std::ostream& report) {
    Stop();
    const std::vector<std::string>& recorded = _replay.trace;
    std::size_t i = 0;
    while (i < recorded.size() && i < _lines.size() && recorded[i] == _lines[i]) {
        ++i;
    }
    if (i == recorded.size() && i == _lines.size()) {
        const std::size_t ends = CountLevelEnds(_lines);
        report << "slingdash: replay matches: " << _played << " frames, " << _lines.size() << " events, "
               << (ends == 0 ? std::string("no level ended")
                             : std::to_string(ends) + " level end(s), each with the same world digest")
               << "\n";
        return true;
    }
    // Stopped before its end (the window closed early): what was played agrees with the recording
    // so far, and the rest was not played, which is no difference.
    if (!Done() && i == _lines.size()) {
        report << "slingdash: replay stopped at frame " << _played << " of " << frames() << "; its "
               << _lines.size() << " events so far match the recording\n";
        return true;
    }
    report << "slingdash: replay differs at event " << (i + 1) << ": ";
    if (i == recorded.size()) {
        report << "the replay goes on with " << Describe(_lines[i]) << " after the recording ended\n";
    } else if (i == _lines.size()) {
        report << "the replay ended before " << Describe(recorded[i]) << "\n";
    } else {
        report << "recorded " << Describe(recorded[i]) << ", replayed " << Describe(_lines[i]) << "\n"
               << "  recorded: " << recorded[i] << "\n"
               << "  replayed: " << _lines[i] << "\n";
    }
    return false;
}

} // namespace app
