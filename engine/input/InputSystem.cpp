#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {

namespace {
bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
} // namespace

InputSystem::InputSystem(World& world) : _world(world) {
    _world.OnSampleInput().Add(this, &InputSystem::Sample);
}

InputSystem::~InputSystem() {
    _world.OnSampleInput().Remove(this, &InputSystem::Sample);
}

void InputSystem::ReplaceBackend(std::unique_ptr<InputBackend> backend) {
    _deferred.clear();
    for (const Tracked& t : _tracked) {
        if (!IsOver(t.touch.phase)) {
            _deferred.push_back({TouchEvent::Kind::Cancel, t.touch.fingerId, t.touch.position});
        }
    }
    _backend = std::move(backend);
}

std::unique_ptr<InputBackend> InputSystem::ReleaseBackend() {
    std::unique_ptr<InputBackend> released = std::move(_backend);
    ReplaceBackend(nullptr);
    return released;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& touch : _reported) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

InputSystem::Tracked* InputSystem::Find(int fingerId) {
    for (Tracked& t : _tracked) {
        if (t.touch.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

void InputSystem::Sample() {
    std::erase_if(_tracked, [](const Tracked& t) { return IsOver(t.touch.phase); });
    for (Tracked& t : _tracked) {
        t.previous = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
    }
    IgnoreExtraFingers();

    std::vector<TouchEvent> events = std::move(_deferred);
    _deferred.clear();
    if (_backend) {
        _backend->Poll(events);
    }
    // Once one event of a finger waits for the next frame, the rest of that finger's wait too,
    // so its events keep their order.
    std::vector<int> waiting;
    for (const TouchEvent& event : events) {
        const bool fingerWaits = std::find(waiting.begin(), waiting.end(), event.fingerId) != waiting.end();
        if (fingerWaits || !Apply(event)) {
            _deferred.push_back(event);
            if (!fingerWaits) {
                waiting.push_back(event.fingerId);
            }
        }
    }

    _reported.clear();
    for (Tracked& t : _tracked) {
        t.touch.deltaPosition =
            t.touch.phase == TouchPhase::Began ? Vec2(0.0f) : t.touch.position - t.previous;
        if (!t.ignored) {
            _reported.push_back(t.touch);
        }
    }
    _sampled.Raise();
}

// Multi-touch may be switched off while several fingers are down: keep the first one.
void InputSystem::IgnoreExtraFingers() {
    if (Application::multiTouchEnabled()) {
        return;
    }
    bool kept = false;
    for (Tracked& t : _tracked) {
        if (!t.ignored) {
            t.ignored = kept;
            kept = true;
        }
    }
}

// False when the event has to wait for the next frame.
bool InputSystem::Apply(const TouchEvent& event) {
    Tracked* tracked = Find(event.fingerId);
    switch (event.kind) {
    case TouchEvent::Kind::Press: {
        if (tracked != nullptr) {
            if (IsOver(tracked->touch.phase)) {
                return false; // the same finger lands again: its new touch starts next frame
            }
            Apply({TouchEvent::Kind::Move, event.fingerId, event.position});
            return true;
        }
        bool ignored = false;
        if (!Application::multiTouchEnabled()) {
            const auto reported =
                std::find_if(_tracked.begin(), _tracked.end(), [](const Tracked& t) { return !t.ignored; });
            if (reported != _tracked.end()) {
                // The reported finger lifting this frame frees the slot for next frame.
                if (IsOver(reported->touch.phase)) {
                    return false;
                }
                ignored = true;
            }
        }
        _tracked.push_back(
            {Touch{event.fingerId, event.position, Vec2(0.0f), TouchPhase::Began}, event.position, ignored});
        return true;
    }
    case TouchEvent::Kind::Move:
        if (tracked == nullptr || IsOver(tracked->touch.phase)) {
            return true; // hovering, or a stray event after the release
        }
        if (tracked->touch.position != event.position) {
            tracked->touch.position = event.position;
            if (tracked->touch.phase != TouchPhase::Began) {
                tracked->touch.phase = TouchPhase::Moved;
            }
        }
        return true;
    case TouchEvent::Kind::Release:
    case TouchEvent::Kind::Cancel:
        if (tracked == nullptr || IsOver(tracked->touch.phase)) {
            return true;
        }
        // A tap inside one frame still shows a frame of being down.
        if (tracked->touch.phase == TouchPhase::Began) {
            return false;
        }
        tracked->touch.position = event.position;
        tracked->touch.phase =
            event.kind == TouchEvent::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    return true;
}

} // namespace engine
