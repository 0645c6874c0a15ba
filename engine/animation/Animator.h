#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// The character's animation state: boolean and trigger parameters set by game code. A trigger
// stays set until something consumes it: AnimatorPose reads and resets them after each frame's
// updates and poses the character's body from them. Parameters are known by a small number, the
// same for a name in every animator of the process, so that a crowd setting them every frame costs
// an index rather than a look-up by name; code on a hot path keeps the number (Id) at hand.
class Animator : public Component {
public:
    using Parameter = int;

    // The parameter's number; made the first time a name is asked for. Safe from any thread.
    static Parameter Id(std::string_view name);
    static const std::string& Name(Parameter id);

    void SetTrigger(Parameter id);
    void ResetTrigger(Parameter id);
    bool IsTriggerSet(Parameter id) const { return Read(_triggers, id); }
    // Takes a set trigger away and says whether it was set.
    bool ConsumeTrigger(Parameter id);
    void SetBool(Parameter id, bool value);
    bool GetBool(Parameter id) const { return Read(_bools, id); }

    void SetTrigger(const std::string& name) { SetTrigger(Id(name)); }
    void ResetTrigger(const std::string& name) { ResetTrigger(Id(name)); }
    bool IsTriggerSet(const std::string& name) const { return IsTriggerSet(Id(name)); }
    bool ConsumeTrigger(const std::string& name) { return ConsumeTrigger(Id(name)); }
    void SetBool(const std::string& name, bool value) { SetBool(Id(name), value); }
    bool GetBool(const std::string& name) const { return GetBool(Id(name)); }

    // The most recent trigger set, for poses and tests; empty before any.
    const std::string& lastTrigger() const;

    static void Describe(TypeBuilder& t);

private:
    static bool Read(const std::vector<std::uint8_t>& values, Parameter id) {
        return id >= 0 && static_cast<std::size_t>(id) < values.size() &&
               values[static_cast<std::size_t>(id)] != 0;
    }
    static std::uint8_t& Slot(std::vector<std::uint8_t>& values, Parameter id);

    std::vector<std::uint8_t> _triggers; // by parameter number
    std::vector<std::uint8_t> _bools;
    Parameter _lastTrigger = -1;
};

} // namespace engine
