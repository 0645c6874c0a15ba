/*
 * Keeps the living damage names as a linked stack: the constructor makes the new scope the
 * innermost, the destructor restores the one before it, so scopes must end in reverse order.
 */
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

DamageSource::DamageSource(std::string name) : _name(std::move(name)), _outer(Innermost()) {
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

} // namespace game
