#include "game/core/DamageSource.h"

#include <utility>

namespace game {

namespace {
// Main thread only, as all game code.
const DamageSource*& Innermost() {
    static const DamageSource* innermost = nullptr;
    return innermost;
}
} // namespace

DamageSource::DamageSource(std::string name, std::string by)
    : _name(std::move(name)), _by(std::move(by)), _outer(Innermost()) {
    Innermost() = this;
}

DamageSource::~DamageSource() {
    Innermost() = _outer;
}

const std::string& DamageSource::Current() {
    static const std::string other = "other";
    const DamageSource* innermost = Innermost();
    return innermost != nullptr ? innermost->_name : other;
}

const std::string& DamageSource::CurrentBy() {
    static const std::string nobody;
    const DamageSource* innermost = Innermost();
    return innermost != nullptr ? innermost->_by : nobody;
}

} // namespace game
