#include "engine/animation/Animator.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {

// Names only ever join, so a number, once given, means the same name for the rest of the process.
struct ParameterNames {
    std::mutex guard;
    std::unordered_map<std::string, Animator::Parameter> ids;
    std::deque<std::string> names; // a deque: references to its strings stay valid as it grows
};

ParameterNames& Names() {
    static ParameterNames names;
    return names;
}

const std::string kNone;

} // namespace

Animator::Parameter Animator::Id(std::string_view name) {
    ParameterNames& table = Names();
    const std::lock_guard<std::mutex> lock(table.guard);
    const auto [at, added] =
        table.ids.try_emplace(std::string(name), static_cast<Parameter>(table.names.size()));
    if (added) {
        table.names.emplace_back(name);
    }
    return at->second;
}

const std::string& Animator::Name(Parameter id) {
    ParameterNames& table = Names();
    const std::lock_guard<std::mutex> lock(table.guard);
    return id >= 0 && static_cast<std::size_t>(id) < table.names.size()
               ? table.names[static_cast<std::size_t>(id)]
               : kNone;
}

std::uint8_t& Animator::Slot(std::vector<std::uint8_t>& values, Parameter id) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= values.size()) {
        values.resize(index + 1, 0);
    }
    return values[index];
}

void Animator::SetTrigger(Parameter id) {
    if (id < 0) {
        return;
    }
    // Traced when it goes up, not every frame that sets it again while it is pending.
    std::uint8_t& pending = Slot(_triggers, id);
    if (pending == 0) {
        Trace::Detail("animTrigger", [&] {
            return nlohmann::json{{"object", gameObject().name()}, {"trigger", Name(id)}};
        });
    }
    pending = 1;
    _lastTrigger = id;
}

void Animator::ResetTrigger(Parameter id) {
    if (IsTriggerSet(id)) {
        _triggers[static_cast<std::size_t>(id)] = 0;
    }
}

bool Animator::ConsumeTrigger(Parameter id) {
    const bool set = IsTriggerSet(id);
    if (set) {
        _triggers[static_cast<std::size_t>(id)] = 0;
    }
    return set;
}

void Animator::SetBool(Parameter id, bool value) {
    // Set only when it changes: a bool that was never set reads false already.
    if (id >= 0 && GetBool(id) != value) {
        Slot(_bools, id) = value ? 1 : 0;
    }
}

const std::string& Animator::lastTrigger() const {
    return Name(_lastTrigger);
}

void Animator::Describe(TypeBuilder& t) {
    t.Operation("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
    t.Operation("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
}

} // namespace engine
