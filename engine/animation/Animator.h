#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// The character's animation state: boolean and trigger parameters set by game code. A trigger
// stays set until something consumes it: AnimatorPose reads and resets them after each frame's
// updates and poses the character's body from them.
class Animator : public Component {
public:
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Takes a set trigger away and says whether it was set.
    bool ConsumeTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // The most recent trigger set, for poses and tests.
    const std::string& lastTrigger() const { return _lastTrigger; }

    static void Describe(TypeBuilder& t);

private:
    std::map<std::string, bool> _triggers;
    std::map<std::string, bool> _bools;
    std::string _lastTrigger;
};

} // namespace engine
