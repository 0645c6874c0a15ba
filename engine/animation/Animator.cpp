#include "engine/animation/Animator.h"

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    // Traced when it goes up, not every frame that sets it again while it is pending.
    bool& pending = _triggers[name];
    if (!pending) {
        Trace::Detail("animTrigger", [&] {
            return nlohmann::json{{"object", gameObject().name()}, {"trigger", name}};
        });
    }
    pending = true;
    _lastTrigger = name;
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers[name] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    const bool set = IsTriggerSet(name);
    _triggers[name] = false;
    return set;
}

void Animator::SetBool(const std::string& name, bool value) {
    _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::Describe(TypeBuilder& t) {
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
}

} // namespace engine
