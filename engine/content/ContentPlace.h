#pragma once

#include <string>

#include "engine/core/JsonPointer.h"

namespace engine {

class SceneObject;

// Where a description sits in the content (file and JSON pointer, for messages) and the tree its
// object paths resolve in.
struct ContentPlace {
    std::string file;
    std::string pointer;
    SceneObject* treeRoot = nullptr; // null for data assets, which can refer to templates only
    bool isTemplate = false;

    ContentPlace At(const std::string& segment) const {
        ContentPlace below = *this;
        below.pointer = JsonPointer::Join(pointer, segment);
        return below;
    }
};

} // namespace engine
