#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs every started routine once per frame, after the per-frame updates: first those waiting
// for a frame, then those waiting for time. A routine stops silently with its host. Each world has
// one, reading that world's clock.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Component& host);
    bool IsRunning(std::uint64_t id) const;

    // Called by the world in the routine phase of each frame.
    void ResumeAll(float scaledDeltaTime, float unscaledDeltaTime, std::int64_t frame);

    // Drops every routine (the world is going away).
    void Clear();

    std::size_t Count() const { return _byId.size(); }

private:
    void Resume(RoutineState& state);
    void Release(RoutineState& state);
    void Collect();

    const Clock& _clock;
    std::vector<RoutineState*> _order; // start order; entries of released routines are null
    std::unordered_map<std::uint64_t, std::unique_ptr<RoutineState>> _byId;
    std::unordered_map<ObjectId, std::vector<std::uint64_t>> _byHost;
    std::uint64_t _nextId = 1;
    bool _needsCollect = false;
};

} // namespace engine
