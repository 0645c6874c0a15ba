/*
 * Registers a text for drawing while enabled, and compares its settings with a snapshot taken at
 * the last forced update.
 */
#include "engine/render/TextMesh.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void TextMesh::ForceMeshUpdate() {
    _mesh = Current();
    _built = true;
}

bool TextMesh::meshUpToDate() const {
    // Without _built, settings equal to the snapshot's defaults could pass as built. sortingOrder
    // is not compared.
    return _built && _mesh == Current();
}

void TextMesh::OnEnable() {
    gameObject().world().GetService<RenderRegistry>().Add<TextMesh>(this);
}

void TextMesh::OnDisable() {
    gameObject().world().GetService<RenderRegistry>().Remove<TextMesh>(this);
}

void TextMesh::Describe(TypeBuilder& t) {
    t.Field("text", &TextMesh::text);
    // Zero is refused; 1000 is accepted.
    t.Field("fontSize", &TextMesh::fontSize).Above(0).AtMost(1000);
    t.Field("color", &TextMesh::color);
    t.Field("sortingOrder", &TextMesh::sortingOrder);
}

} // namespace engine
