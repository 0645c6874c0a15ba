#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Shared by every thread; within one world (one thread) it still only grows.
std::atomic<std::uint64_t> nextCreationOrder{0};
} // namespace

Component::Component() : _creationOrder(nextCreationOrder.fetch_add(1) + 1) {}

Transform& Component::transform() const {
    return _owner->transform();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _owner->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (enabled) {
        _owner->world().EnableComponent(*this);
    } else {
        _owner->world().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Routines stop when their host stops running; one started on a host that is not running
    // (disabled, inactive, not yet created, or being destroyed) would never be stopped.
    if (!_awoken || _doomed || !isActiveAndEnabled()) {
        return {};
    }
    return _owner->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    _owner->world().routines().StopAll(*this);
}

} // namespace engine
