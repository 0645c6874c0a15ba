#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentContext;

// Creates the data assets of one assets file, {"assets": [{"name": ..., "type": ..., <fields>}, ...]},
// in the world's asset registry; their fields are deferred to the context.
class AssetLoader {
public:
    explicit AssetLoader(ContentContext& content) : _content(content) {}

    void Load(const nlohmann::json& root, const std::string& file);

private:
    void LoadOne(const nlohmann::json& description, const std::string& file, const std::string& pointer);

    ContentContext& _content;
};

} // namespace engine
