#include "game/core/DamageSource.h"

#include <utility>

#include "engine/core/WorldValue.h"

namespace game {

namespace {
// The current world's innermost scope.
engine::WorldValue<const DamageSource*> innermost{nullptr};
} // namespace

DamageSource::DamageSource(std::string name, std::string by)
    : _name(std::move(name)), _by(std::move(by)), _innermost(innermost.get()), _outer(_innermost) {
    _innermost = this;
}

DamageSource::~DamageSource() {
    // Into the world it was opened in, whichever is current now.
    _innermost = _outer;
}

const std::string& DamageSource::Current() {
    static const std::string other = "other";
    const DamageSource* scope = innermost;
    return scope != nullptr ? scope->_name : other;
}

const std::string& DamageSource::CurrentBy() {
    static const std::string nobody;
    const DamageSource* scope = innermost;
    return scope != nullptr ? scope->_by : nobody;
}

} // namespace game
