#include "engine/render/TextMesh.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void TextMesh::ForceMeshUpdate() {
    _mesh = Current();
    _built = true;
}

bool TextMesh::meshUpToDate() const {
    return _built && _mesh == Current();
}

void TextMesh::Describe(TypeBuilder& t) {
    t.Field("text", &TextMesh::text);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("color", &TextMesh::color);
    t.Field("sortingOrder", &TextMesh::sortingOrder);
}

} // namespace engine
