#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentContext;

// Reads settings.json: each top-level key goes to the section a module registered under it
// (SettingsRegistry); what they read applies once the whole content is accepted.
class SettingsLoader {
public:
    explicit SettingsLoader(ContentContext& content) : _content(content) {}

    void Load(const nlohmann::json& root, const std::string& file);

private:
    ContentContext& _content;
};

} // namespace engine
