#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class LineRenderer;
class MeshRenderer;
class TextMesh;

// The renderers of a world that are enabled on active objects, kept by the renderers themselves
// (OnEnable / OnDisable) so that a frame visits only what it draws.
class RenderRegistry : public WorldService {
public:
    explicit RenderRegistry(World& /*world*/) {}

    template <class T> void Add(T* renderer) { List<T>().push_back(renderer); }
    template <class T> void Remove(T* renderer) {
        auto& list = List<T>();
        const auto it = std::find(list.begin(), list.end(), renderer);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }

    const std::vector<MeshRenderer*>& meshes() const { return _meshes; }
    const std::vector<LineRenderer*>& lines() const { return _lines; }
    const std::vector<TextMesh*>& texts() const { return _texts; }

private:
    template <class T> std::vector<T*>& List();

    std::vector<MeshRenderer*> _meshes;
    std::vector<LineRenderer*> _lines;
    std::vector<TextMesh*> _texts;
};

template <> inline std::vector<MeshRenderer*>& RenderRegistry::List<MeshRenderer>() {
    return _meshes;
}
template <> inline std::vector<LineRenderer*>& RenderRegistry::List<LineRenderer>() {
    return _lines;
}
template <> inline std::vector<TextMesh*>& RenderRegistry::List<TextMesh>() {
    return _texts;
}

} // namespace engine
