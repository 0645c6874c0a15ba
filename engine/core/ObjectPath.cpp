/*
 * Builds an object's path by climbing its transform's parents, putting each name in front; a root
 * gives its bare name.
 */
#include "engine/core/ObjectPath.h"

#include "engine/core/SceneObject.h"

namespace engine {

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

} // namespace engine
