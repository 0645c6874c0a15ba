#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/registry/FieldLoader.h"

namespace engine {

class World;

// Resolves the names in one object's authored fields (object paths, templates, assets) and
// records each failure with its file and JSON pointer.
class ContentResolver : public FieldLoader {
public:
    struct Context {
        std::string file;
        std::string pointer;
        SceneObject* treeRoot; // paths resolve inside this tree; null for data assets
        bool isTemplate;
    };

    ContentResolver(World& world, std::vector<ContentError>& errors, Context context);

    SceneObject* ResolveObject(const nlohmann::json& value) override;
    Object* ResolveAsset(const std::string& name) override;
    void Fail(const std::string& reason) override;
    void PushPath(const std::string& segment) override;
    void PopPath() override;

    // A JSON pointer segment appended to `pointer`, escaped.
    static std::string Join(const std::string& pointer, const std::string& segment);

private:
    SceneObject* ResolvePath(const std::string& path);
    SceneObject* FindInTree(SceneObject& root, const std::string& path, const std::string& where);

    World& _world;
    std::vector<ContentError>& _errors;
    Context _context;
    std::vector<std::string> _path;
};

} // namespace engine
