#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentOverride.h"
#include "engine/core/ContentError.h"

namespace engine {

class ContentContext;
class World;
class SceneObject;

// Loads authored content into a world. A content folder holds
//   settings.json     optional engine settings, one section per module (SettingsRegistry)
//   assets/*.json     {"assets": [{"name": ..., "type": ..., <fields>}, ...]}
//   templates/*.json  one object tree each; the template is named after its root object
//   scene.json        {"objects": [<object>, ...]}
// (the object format is at ObjectBuilder). Everything is checked before anything runs: on any
// error nothing is activated, no setting applies, and errors() says, for each fault, the file,
// the path inside it and the reason.
class ContentLoader {
public:
    enum class DocumentKind { Settings, Assets, Template, Scene };

    struct Document {
        std::string file; // shown in messages
        DocumentKind kind;
        std::string text;
    };

    using Override = ContentOverride;

    explicit ContentLoader(World& world);
    ~ContentLoader();

    static std::optional<Override> ParseOverride(const std::string& text, std::string& error) {
        return ContentOverride::Parse(text, error);
    }
    void AddOverride(Override change) { _overrides.push_back(std::move(change)); }

    bool LoadFolder(const std::filesystem::path& folder);
    bool LoadDocuments(std::vector<Document> documents);

    const std::vector<ContentError>& errors() const;
    std::string ErrorReport() const;
    // The scene's root objects, in authored order (empty on failure).
    const std::vector<SceneObject*>& sceneRoots() const { return _sceneRoots; }

private:
    struct Parsed {
        Document document;
        nlohmann::json root;
    };

    void Read(const std::filesystem::path& path, DocumentKind kind, std::vector<Document>& documents);
    // Structure first (settings and assets, then templates, then the scene), so that every name
    // exists before any field refers to it.
    void BuildStructure();

    World& _world;
    std::unique_ptr<ContentContext> _content;
    std::vector<Parsed> _parsed;
    std::vector<SceneObject*> _sceneRoots;
    std::vector<Override> _overrides;
};

} // namespace engine
