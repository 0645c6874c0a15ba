#include "app/ReplayPlayer.h"

#include <fstream>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>
#include <stdlib.h>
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
#include "app/WorldDigest.h"

namespace app {

namespace {
// "frame 812, event hit" for a trace line; what is known of it when it does not parse.
std::string Describe(const std::string& line) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("frame") || !parsed.contains("event")) {
        return "an unreadable line";
    }
    // A recording's lines are not to be trusted: any event that is not text is shown as it stands.
    const nlohmann::json& event = parsed["event"];
    return "frame " + parsed["frame"].dump() + ", event " +
           (event.is_string() ? event.get<std::string>() : event.dump());
}

// Searches the raw text, so it depends on the trace having no space after the colon.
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
    player->_file = file;
    return player;
}

ReplayPlayer::~ReplayPlayer() {
    Stop();
}

bool ReplayPlayer::Start(std::ostream* traceOut, std::ostream& err) {
    Stop();
    _lines.clear();
    _played = 0;
    _refusal.clear();
    _finalDigest.clear();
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
    _session->world().GetService<engine::InputSystem>().SetBackend(
        std::make_unique<ReplayInput>(_replay, [this](const std::string& reason) { _refusal = reason; }));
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
    if (_session) {
        _finalDigest = FinalDigest(_session->world());
    }
    _session.reset();
    if (!_storeCopy.empty()) {
        // The store may have set files beside it (a damaged copy moved aside, a journal): the
        // whole folder goes.
        std::error_code ignored;
        std::filesystem::remove_all(_storeCopy.parent_path(), ignored);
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
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "slingdash-replay-XXXXXX").string();
    if (ec || ::mkdtemp(folder.data()) == nullptr) {
        err << "slingdash: cannot make a folder for the replay's store in " << folder << "\n";
        return false;
    }
    _storeCopy = std::filesystem::path(folder) / "store.sqlite3";
    std::ofstream out(_storeCopy, std::ios::binary | std::ios::trunc);
    out << *bytes;
    out.flush();
    if (!out) {
        err << "slingdash: cannot copy the replay's store to " << _storeCopy.string() << "\n";
        Stop();
        return false;
    }
    return true;
}

// The same events can end in another state: a frame more or less, another time for the last
// frame, or settings changed that no event shows. Empty when the end is the recorded one.
std::string ReplayPlayer::EndDifference() const {
    const Replay::Ending& recorded = _replay.ending;
    if (static_cast<std::int64_t>(_played) != recorded.frames) {
        return "it played " + std::to_string(_played) + " frames, the run it records " +
               std::to_string(recorded.frames);
    }
    if (_replay.levels != recorded.levels || _replay.player != recorded.player) {
        return "it plays levels " + std::to_string(_replay.levels) + " with player \"" + _replay.player +
               "\", the run it records was levels " + std::to_string(recorded.levels) + " with player \"" +
               recorded.player + "\"";
    }
    if (_finalDigest != recorded.digest) {
        return "the world ended otherwise after the last frame (digest " + _finalDigest + ", recorded " +
               recorded.digest + ")";
    }
    return {};
}

bool ReplayPlayer::Finish(std::ostream& report) {
    Stop();
    if (!_refusal.empty()) {
        report << "slingdash: replay refused: " << _file << ": " << _refusal << "\n";
        return false;
    }
    const std::vector<std::string>& recorded = _replay.trace;
    std::size_t i = 0;
    while (i < recorded.size() && i < _lines.size() && recorded[i] == _lines[i]) {
        ++i;
    }
    // Stopped before its end (the window closed early): what was played agrees with the recording
    // so far, and the rest was not played, which is no difference.
    if (!Done() && i == _lines.size()) {
        report << "slingdash: replay stopped at frame " << _played << " of " << frames() << "; its "
               << _lines.size() << " events so far match the recording\n";
        return true;
    }
    if (i == recorded.size() && i == _lines.size()) {
        const std::string end = EndDifference();
        if (!end.empty()) {
            report << "slingdash: replay differs at its end: " << end << "\n";
            return false;
        }
        const std::size_t ends = CountLevelEnds(_lines);
        report << "slingdash: replay matches: " << _played << " frames, " << _lines.size() << " events, "
               << (ends == 0 ? std::string("no level ended")
                             : std::to_string(ends) + " level end(s), each with the same world digest")
               << "\n";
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
