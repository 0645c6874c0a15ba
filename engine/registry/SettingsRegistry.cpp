/*
 * Keeps the settings readers in one map, created on first use and shared by the process; Find
 * returns null for an unregistered key, and Keys lists them sorted.
 */
#include "engine/registry/SettingsRegistry.h"

namespace engine {

SettingsRegistry& SettingsRegistry::Instance() {
    static SettingsRegistry registry;
    return registry;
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
