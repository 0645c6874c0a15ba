#pragma once

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// Places the active children of its object one after the other, top to bottom (or left to right),
// `spacing` reference pixels apart, the whole stack centred in the object's rectangle. Each child
// keeps its own size; its anchors and pivot are set to the middle. Runs after the frame's updates,
// so children made during a frame are in place before it is drawn and before the next taps.
class StackLayout : public Component {
public:
    bool horizontal = false;
    float spacing = 16.0f;

    // Places the children now.
    void Arrange();
    void LateUpdate() override;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
