#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/registry/ScopedRegistration.h"

namespace engine {

class World;

// The sections of settings.json, each read by the module it belongs to and registered under its
// key ("physics", "fixedDeltaTime"), so that the content loader knows none of them.
class SettingsRegistry {
public:
    using Fail = std::function<void(const std::string& pointer, const std::string& reason)>;
    using Apply = std::function<void(World&)>;
    // Reads the value found at `pointer`. Reports each fault through `fail` and then returns nothing,
    // so that nothing half applies; otherwise returns what to do once the whole content is accepted.
    using Section = std::function<std::optional<Apply>(const nlohmann::json& value,
                                                       const std::string& pointer, const Fail& fail)>;

    static SettingsRegistry& Instance();

    // A later registration under the same key replaces the earlier.
    void Register(const std::string& key, Section section);
    // Registers `section` under `key` until the returned registration goes; then the key reads as
    // it did before (absent, or the section it had).
    ScopedRegistration RegisterScoped(const std::string& key, Section section);
    void Unregister(const std::string& key);
    const Section* Find(const std::string& key) const;
    // The registered keys in order, for messages: "fixedDeltaTime, maximumDeltaTime, physics".
    std::string Keys() const;

private:
    std::map<std::string, Section> _sections;
};

} // namespace engine
