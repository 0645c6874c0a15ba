/*
 * Maps each settings key to the function that reads its section, in one registry shared through
 * Instance. Changes pass through RegistrySeal first and abort the process while a seal is held;
 * lookups do not ask.
 */
#include "engine/registry/SettingsRegistry.h"

#include <utility>

#include "engine/registry/RegistrySeal.h"

namespace engine {

SettingsRegistry& SettingsRegistry::Instance() {
    static SettingsRegistry registry;
    return registry;
}

void SettingsRegistry::Register(const std::string& key, Section section) {
    RegistrySeal::RefuseIfSealed("settings section \"" + key + "\"");
    _sections[key] = std::move(section);
}

ScopedRegistration SettingsRegistry::RegisterScoped(const std::string& key, Section section) {
    // The earlier section is copied before Register overwrites it, so the undo can restore it.
    const auto it = _sections.find(key);
    std::optional<Section> before;
    if (it != _sections.end()) {
        before = it->second;
    }
    Register(key, std::move(section));
    // Overlapping scopes on one key must end in reverse order: if A ends before a later B, B's
    // undo brings A's section back.
    return ScopedRegistration([this, key, before = std::move(before)] {
        if (before) {
            Register(key, *before);
        } else {
            Unregister(key);
        }
    });
}

void SettingsRegistry::Unregister(const std::string& key) {
    RegistrySeal::RefuseIfSealed("removal of settings section \"" + key + "\"");
    _sections.erase(key);
}

const SettingsRegistry::Section* SettingsRegistry::Find(const std::string& key) const {
    const auto it = _sections.find(key);
    return it == _sections.end() ? nullptr : &it->second;
}

std::string SettingsRegistry::Keys() const {
    std::string keys;
    for (const auto& [key, section] : _sections) {
        keys += (keys.empty() ? "" : ", ") + key;
    }
    return keys;
}

} // namespace engine
