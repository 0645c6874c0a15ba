#pragma once

#include <string>

namespace game {

// Names what deals the damage dealt while it lives, for the trace's damage events: "dash", a
// power's name, "burn", "bullet". Scopes nest; the innermost names the source. Damage dealt outside
// any scope reads as "other". `by` names who dealt it, when that is not the player ("Ranged Enemy"),
// so the end panels can say what hurt and what killed the player.
class DamageSource {
public:
    explicit DamageSource(std::string name, std::string by = {});
    ~DamageSource();
    DamageSource(const DamageSource&) = delete;
    DamageSource& operator=(const DamageSource&) = delete;

    static const std::string& Current();
    // The innermost scope's dealer; empty when none was named.
    static const std::string& CurrentBy();

private:
    std::string _name;
    std::string _by;
    const DamageSource*& _innermost;
    const DamageSource* _outer;
};

} // namespace game
