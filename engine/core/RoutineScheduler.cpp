/*
 * Starts, resumes and frees coroutine routines on behalf of their host components. _byId owns each
 * state, _byHost finds a host's routines, and _order keeps start order for ResumeAll; Start and
 * Release keep the three in step. A routine runs inside Resume until its next co_await, where
 * WaitAwaiter writes the wait into the state, and ResumeAll later decides from those fields
 * whether it is due. Freed entries stay in _order as null holes until Collect closes them, so
 * indexes hold while routines start and stop each other.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const noexcept {
    RoutineState* state = handle.promise().state;
    state->wait = wait;
    state->remaining = seconds;
    // Stamping the frame keeps a wait from ending in the frame it began in, even a wait of zero
    // seconds.
    state->waitFrame = state->clock->frameCount();
}
} // namespace detail

namespace {
// The scheduler that runs a host's routines; null once the host is gone (and its routines with it).
RoutineScheduler* SchedulerOf(ObjectId host) {
    // The host is looked up by id rather than by pointer, so a handle may outlive it.
    auto* component = dynamic_cast<Component*>(ObjectTable::Find(host));
    return component != nullptr ? &component->gameObject().world().routines() : nullptr;
}
} // namespace

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* scheduler = SchedulerOf(_host);
    return scheduler != nullptr && scheduler->IsRunning(_id);
}

void RoutineHandle::Stop() const {
    if (RoutineScheduler* scheduler = SchedulerOf(_host)) {
        scheduler->Stop(_id);
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    auto handle = routine.Release();
    // An empty Routine starts nothing and yields a handle with id 0, which tests false; real ids
    // begin at 1.
    if (!handle) {
        return {};
    }
    auto owned = std::make_unique<RoutineState>();
    RoutineState& state = *owned;
    state.handle = handle;
    state.host = &host;
    state.clock = &_clock;
    state.hostId = host.id();
    state.id = _nextId++;
    // Must be set before the first resume, since await_suspend and final_suspend write through it.
    handle.promise().state = &state;
    state.orderIndex = _order.size();
    _order.push_back(&state);
    _byHost[state.hostId].push_back(state.id);
    _byId.emplace(state.id, std::move(owned));

    // The first part runs inside the call that starts the routine.
    const std::uint64_t id = state.id;
    // A routine that ends without waiting is released in here and its state freed, so the handle
    // is built from the copied id.
    Resume(state);
    return RoutineHandle(id, host.id());
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const auto it = _byId.find(id);
    return it != _byId.end() && !it->second->stopped && !it->second->finished;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    const auto it = _byId.find(id);
    if (it == _byId.end()) {
        return;
    }
    RoutineState& state = *it->second;
    state.stopped = true;
    // A coroutine may not be destroyed while it runs. One that stops itself is only marked here,
    // and Resume releases it at its next suspension.
    if (!state.resuming) {
        Release(state);
    }
}

void RoutineScheduler::StopAll(const Component& host) {
    const auto it = _byHost.find(host.id());
    if (it == _byHost.end()) {
        return;
    }
    // Copied because Release edits this list and erases it once empty.
    const std::vector<std::uint64_t> ids = it->second;
    for (const std::uint64_t id : ids) {
        Stop(id);
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineWait::None;
    state.resuming = true;
    state.handle.resume();
    state.resuming = false;
    if (state.finished || state.stopped) {
        Release(state);
    }
}

void RoutineScheduler::Release(RoutineState& state) {
    const std::uint64_t id = state.id;
    state.handle.destroy();
    auto& hostList = _byHost[state.hostId];
    std::erase(hostList, id);
    if (hostList.empty()) {
        _byHost.erase(state.hostId);
    }
    // The slot is nulled, not erased, as ResumeAll may be walking _order by index.
    _order[state.orderIndex] = nullptr;
    _needsCollect = true;
    _byId.erase(id);
}

void RoutineScheduler::ResumeAll(float scaledDeltaTime, float unscaledDeltaTime, std::int64_t frame) {
    // Index loops: routines started while resuming others append to _order and wait a frame.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = _order[i];
        if (state != nullptr && state->wait == RoutineWait::NextFrame && state->waitFrame < frame) {
            Resume(*state);
        }
    }
    // A routine that the first pass moved on to a timed wait carries this frame's stamp and is
    // skipped here.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = _order[i];
        if (state == nullptr || state->waitFrame >= frame) {
            continue;
        }
        if (state->wait == RoutineWait::ScaledSeconds) {
            state->remaining -= scaledDeltaTime;
        } else if (state->wait == RoutineWait::RealSeconds) {
            state->remaining -= unscaledDeltaTime;
        } else {
            continue;
        }
        // Seconds{0.05f} begun in frame 10 with deltas of 0.02 has 0.03 left in frame 11, 0.01 in
        // frame 12, and resumes in frame 13. The tolerance saves a frame when rounding leaves a
        // sliver.
        if (state->remaining <= 1e-6f) {
            Resume(*state);
        }
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (!_needsCollect) {
        return;
    }
    std::erase(_order, nullptr);
    // Release finds its slot through orderIndex, so closing the holes means renumbering.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        _order[i]->orderIndex = i;
    }
    _needsCollect = false;
}

void RoutineScheduler::Clear() {
    for (auto& [id, state] : _byId) {
        state->handle.destroy();
    }
    _byId.clear();
    _byHost.clear();
    _order.clear();
    _needsCollect = false;
}

} // namespace engine
