#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ObjectBuilder.h"

namespace engine {

class ContentContext;

// Builds the templates (one object tree per file, named after its root) and, once their fields are
// read, refuses templates that lead back to themselves: copying one would copy it again without end.
class TemplateLoader {
public:
    explicit TemplateLoader(ContentContext& content) : _content(content), _builder(content) {}

    void Load(const nlohmann::json& root, const std::string& file);
    static void CheckCycles(ContentContext& content);

private:
    ContentContext& _content;
    ObjectBuilder _builder;
};

} // namespace engine
