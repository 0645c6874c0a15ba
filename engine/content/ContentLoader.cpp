/*
 * Takes a content folder, or documents already in memory, through to a running scene. LoadFolder
 * gathers the texts and passes them to LoadDocuments, which parses them, builds the structure,
 * loads the deferred fields and checks the templates for cycles. Settings and activation come
 * last, once no fault remains. The stages share one ContentContext, whose fault list decides
 * whether the next step may go ahead.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>

#include "engine/content/AssetLoader.h"
#include "engine/content/ContentContext.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SettingsLoader.h"
#include "engine/content/TemplateLoader.h"
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that does not exist gives an empty list, which makes "assets" and "templates"
    // optional.
    if (!std::filesystem::is_directory(folder, ec)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the load order, and so the order of
    // faults, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

ContentLoader::ContentLoader(World& world)
    : _world(world), _content(std::make_unique<ContentContext>(world)) {}

ContentLoader::~ContentLoader() = default;

const std::vector<ContentError>& ContentLoader::errors() const {
    return _content->errors();
}

std::string ContentLoader::ErrorReport() const {
    std::string report;
    for (const ContentError& e : errors()) {
        report += e.ToString() + "\n";
    }
    return report;
}

void ContentLoader::Read(const std::filesystem::path& path, DocumentKind kind,
                         std::vector<Document>& documents) {
    if (std::optional<std::string> text = JsonFile::Read(path, _content->errors())) {
        documents.push_back({path.string(), kind, std::move(*text)});
    }
}

bool ContentLoader::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        _content->Fail(folder.string(), "", "not a content folder");
        return false;
    }
    std::vector<Document> documents;
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // Read instead of passing for an absent optional file.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / "settings.json", ec))) {
        Read(folder / "settings.json", DocumentKind::Settings, documents);
    }
    for (const auto& file : JsonFilesIn(folder / "assets")) {
        Read(file, DocumentKind::Assets, documents);
    }
    for (const auto& file : JsonFilesIn(folder / "templates")) {
        Read(file, DocumentKind::Template, documents);
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder / "scene.json", ec))) {
        _content->Fail((folder / "scene.json").string(), "", "missing: every content folder has a scene");
        return false;
    }
    Read(folder / "scene.json", DocumentKind::Scene, documents);
    // Stops here if any file could not be read, but only after trying them all, so the report
    // covers each one.
    if (_content->failed()) {
        return false;
    }
    return LoadDocuments(std::move(documents));
}

bool ContentLoader::LoadDocuments(std::vector<Document> documents) {
    for (Document& document : documents) {
        std::optional<nlohmann::json> root =
            JsonFile::Parse(document.text, document.file, _content->errors());
        if (!root) {
            continue;
        }
        if (!root->is_object()) {
            _content->Fail(document.file, "", "expected a JSON object at the top");
            continue;
        }
        // Keeps the parsed JSON alive, because the context stores pointers into it. All the
        // documents are added before BuildStructure takes the first pointer, so the vector's
        // growth cannot invalidate one.
        _parsed.push_back({std::move(document), std::move(*root)});
    }
    if (_content->failed()) {
        return false;
    }
    BuildStructure();
    _content->LoadDeferredFields();
    TemplateLoader::CheckCycles(*_content);
    if (_content->failed()) {
        _sceneRoots.clear();
        return false;
    }
    // Settings go in before activation, so the objects start up under them.
    _content->ApplySettings();
    for (SceneObject* root : _sceneRoots) {
        _world.Activate(*root);
    }
    return true;
}

void ContentLoader::BuildStructure() {
    // Passes over the documents by kind, so the order in which a caller lists them does not matter
    // between kinds.
    for (const Parsed& parsed : _parsed) {
        if (parsed.document.kind == DocumentKind::Settings) {
            SettingsLoader(*_content).Load(parsed.root, parsed.document.file);
        } else if (parsed.document.kind == DocumentKind::Assets) {
            AssetLoader(*_content).Load(parsed.root, parsed.document.file);
        }
    }
    TemplateLoader templates(*_content);
    for (const Parsed& parsed : _parsed) {
        if (parsed.document.kind == DocumentKind::Template) {
            templates.Load(parsed.root, parsed.document.file);
        }
    }
    SceneLoader scene(*_content);
    for (Parsed& parsed : _parsed) {
        if (parsed.document.kind != DocumentKind::Scene) {
            continue;
        }
        // Overrides edit the JSON before the scene loader sees it, so their values go through the
        // same checks as authored ones. They apply in the order added: of two for the same field,
        // the later wins.
        for (const Override& change : _overrides) {
            change.ApplyTo(parsed.root, *_content);
        }
        scene.Load(parsed.root, parsed.document.file, _sceneRoots);
    }
}

} // namespace engine
