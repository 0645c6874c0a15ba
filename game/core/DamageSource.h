#pragma once

#include <string>

namespace game {

// Names what deals the damage dealt while it lives, for the trace's damage events: "dash", a
// power's name, "burn", "bullet". Scopes nest; the innermost names the source. Damage dealt outside
// any scope reads as "other".
class DamageSource {
public:
    explicit DamageSource(std::string name);
    ~DamageSource();
    DamageSource(const DamageSource&) = delete;
    DamageSource& operator=(const DamageSource&) = delete;

    static const std::string& Current();

private:
    std::string _name;
    const DamageSource*& _innermost;
    const DamageSource* _outer;
};

} // namespace game
