#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/ObjectId.h"

namespace engine {

class Clock;
class Component;

// What a waiting routine waits for.
enum class RoutineWait : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds };

// Bookkeeping of one started routine; owned by the scheduler.
struct RoutineState {
    std::coroutine_handle<> handle;
    Component* host = nullptr;
    const Clock* clock = nullptr; // the host world's, which counts the frames waits begin in
    ObjectId hostId = NoObject;
    std::uint64_t id = 0;
    RoutineWait wait = RoutineWait::None;
    float remaining = 0.0f;
    std::int64_t waitFrame = 0; // frame in which the wait began; waits count from the next frame
    std::size_t orderIndex = 0;
    bool resuming = false;
    bool stopped = false;
    bool finished = false;
};

// Return type of a routine: `Routine Dash() { ...; co_await Seconds{0.2f}; ... }`.
// Started with Component::StartRoutine, which runs it up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (state != nullptr) {
                state->finished = true;
            }
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    std::coroutine_handle<promise_type> _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume in the next frame's routine phase.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {RoutineWait::NextFrame, 0.0f}; }
};

// Resume once this many seconds of scaled time have passed (never while the time scale is 0).
struct Seconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const noexcept { return {RoutineWait::ScaledSeconds, seconds}; }
};

// Resume once this many seconds of real time have passed.
struct RealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const noexcept { return {RoutineWait::RealSeconds, seconds}; }
};

// Names one started routine; stays valid (reading as not running) after the routine, its host or
// its world is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint64_t id, ObjectId host) : _id(id), _host(host) {}

    bool IsRunning() const;
    void Stop() const;
    std::uint64_t id() const { return _id; }
    explicit operator bool() const { return _id != 0; }

private:
    std::uint64_t _id = 0;
    ObjectId _host = NoObject; // leads to the scheduler of the host's world
};

} // namespace engine
