#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/Replay.h"

namespace app {

class GameSession;
class TraceWriter;

// Plays a replay again: the same content, seed and settings, each recorded frame time in turn
// and the recorded input on its frames. At the end it compares the trace it wrote with the
// recorded one (the world digests at each level end included) and says where they first part.
class ReplayPlayer {
public:
    // Reads the replay and checks that this build and `content` (empty: the folder it names)
    // are the ones it was recorded with. Null, with the reason written to `err`, when refused.
    static std::unique_ptr<ReplayPlayer> Open(const std::string& file, const std::string& content,
                                              std::ostream& err);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Loads the run. The trace also goes to `traceOut` when given. False when the content is
    // refused (reasons in `err`).
    bool Start(std::ostream* traceOut, std::ostream& err);
    // Played to the end, or stopped by a recorded answer it refused.
    bool Done() const { return _played >= _replay.frameTimes.size() || !_refusal.empty(); }
    // Why the replay was refused while it played (a card index no run could have chosen); empty
    // when it was not.
    const std::string& refusal() const { return _refusal; }
    // Plays the next recorded frame; the world steps on its recorded time.
    void StepFrame();
    float NextFrameTime() const { return Done() ? 0.0f : _replay.frameTimes[_played]; }
    std::size_t framesPlayed() const { return _played; }
    std::size_t frames() const { return _replay.frameTimes.size(); }
    GameSession& session() { return *_session; }

    // Ends the run and writes the verdict to `report`: whether the trace and the run's end came out
    // the same, or the first frame and event that differ, or how the end differs, or why the replay
    // was refused as it played. A run stopped before its last frame is judged on the frames it
    // played and said to be stopped.
    bool Finish(std::ostream& report);

private:
    ReplayPlayer() = default;
    void Stop();
    bool CopyStore(std::ostream& err);
    std::string EndDifference() const;

    Replay _replay;
    std::string _content;
    std::vector<std::string> _lines;
    std::unique_ptr<std::ostream> _nullOut;
    std::unique_ptr<TraceWriter> _trace;
    std::unique_ptr<GameSession> _session;
    std::size_t _played = 0;
    std::string _file;
    std::string _refusal;
    // The digest of the world after the last frame played, taken before the world goes.
    std::string _finalDigest;
    // The recorded store, copied to a file of its own for the run.
    std::filesystem::path _storeCopy;
};

} // namespace app
