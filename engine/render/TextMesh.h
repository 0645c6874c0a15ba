#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class TypeBuilder;

// Text placed in the world, drawn facing the camera over the scene. Headless it only holds what the
// renderer will draw: the string, its size, colour and alignment, and the sorting order among world
// texts. The renderer lays the text out afresh every frame from the current settings;
// ForceMeshUpdate and meshUpToDate keep the bookkeeping callers expect.
class TextMesh : public Component {
public:
    std::string text;
    float fontSize = 36.0f;
    Color color;
    TextAlignment alignment;
    int sortingOrder = 0;

    // Rebuilds the mesh from the current settings.
    void ForceMeshUpdate();
    // True when the built mesh matches the current settings.
    bool meshUpToDate() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);

private:
    struct Built {
        std::string text;
        float fontSize = 0.0f;
        Color color;
        TextAlignment alignment;
        bool operator==(const Built&) const = default;
    };
    Built Current() const { return Built{text, fontSize, color, alignment}; }

    bool _built = false;
    Built _mesh;
};

} // namespace engine
