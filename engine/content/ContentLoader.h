#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

class World;
class SceneObject;
class Object;
struct TypeInfo;

// Loads authored content into a world. A content folder holds
//   settings.json     optional engine settings (fixed step, frame-time cap, physics gravity and
//                     layer pairs that make no contacts)
//   assets/*.json     {"assets": [{"name": ..., "type": ..., <fields>}, ...]}
//   templates/*.json  one object tree each; the template is named after its root object
//   scene.json        {"objects": [<object>, ...]}
// An object is {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": ..., "enabled": ..., <fields>}], "children": [...]}.
// Everything is checked before anything runs: on any error nothing is activated and errors()
// says, for each fault, the file, the path inside it and the reason.
class ContentLoader {
public:
    enum class DocumentKind { Settings, Assets, Template, Scene };

    struct Document {
        std::string file; // shown in messages
        DocumentKind kind;
        std::string text;
    };

    // An authored value replaced before the scene is built, for trying tuning without editing
    // files: the field `field` of the `component` on the scene object at `objectPath`.
    struct Override {
        std::string objectPath;
        std::string component;
        std::string field;
        nlohmann::json value;
    };

    explicit ContentLoader(World& world);
    ~ContentLoader();

    // Parses "Object/Path:Component.field=JSON" ("Level 1/Player:PlayerController.dashType=\"Swipe\"").
    static std::optional<Override> ParseOverride(const std::string& text, std::string& error);
    void AddOverride(Override change) { _overrides.push_back(std::move(change)); }

    bool LoadFolder(const std::filesystem::path& folder);
    bool LoadDocuments(std::vector<Document> documents);

    const std::vector<ContentError>& errors() const { return _errors; }
    std::string ErrorReport() const;
    // The scene's root objects, in authored order (empty on failure).
    const std::vector<SceneObject*>& sceneRoots() const { return _sceneRoots; }

private:
    struct Parsed;
    struct PendingFields;

    bool Parse(const Document& document, nlohmann::json& out);
    void LoadSettings(const Parsed& parsed);
    void CreateAssets(const Parsed& parsed);
    SceneObject* BuildObject(const nlohmann::json& description, SceneObject* parent, bool isTemplate,
                             const std::string& file, const std::string& pointer, SceneObject* treeRoot);
    void BuildComponents(const nlohmann::json& list, SceneObject& object, const std::string& file,
                         const std::string& pointer, SceneObject* treeRoot, bool isTemplate);
    bool ApplyTransform(const nlohmann::json& description, SceneObject& object, const std::string& file,
                        const std::string& pointer);
    void LoadFields(const PendingFields& pending);
    void Fail(const std::string& file, const std::string& pointer, const std::string& reason);
    void ApplyOverrides(Parsed& scene);

    World& _world;
    std::vector<std::unique_ptr<Parsed>> _parsed;
    std::vector<PendingFields> _pending;
    std::vector<ContentError> _errors;
    std::vector<SceneObject*> _sceneRoots;
    std::vector<Override> _overrides;
};

} // namespace engine
