#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentPlace.h"
#include "engine/registry/FieldLoader.h"

namespace engine {

class ContentContext;

// Resolves the names in one object's authored fields (object paths, templates, assets) and
// records each failure with its file and JSON pointer.
class ContentResolver : public FieldLoader {
public:
    ContentResolver(ContentContext& content, ContentPlace place);

    SceneObject* ResolveObject(const nlohmann::json& value) override;
    Component* ResolveComponent(const nlohmann::json& value,
                                const std::function<bool(const Component&)>& accepts) override;
    Object* ResolveAsset(const std::string& name) override;
    void Fail(const std::string& reason) override;
    void PushPath(const std::string& segment) override;
    void PopPath() override;

private:
    SceneObject* ResolvePath(const std::string& path);
    SceneObject* FindInTree(SceneObject& root, const std::string& path, const std::string& where);

    ContentContext& _content;
    ContentPlace _place;
    std::vector<std::string> _path;
};

} // namespace engine
