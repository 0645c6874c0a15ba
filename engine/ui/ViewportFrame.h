#pragma once

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// Lays its children out by fractions of its parent's rectangle while they keep their own sizes:
// every frame it sets its own local scale to the parent's size and each child's to the inverse. A
// child's anchored position (0, 0) to (1, 1) then spans the parent (a screen point given as viewport
// coordinates lands where it belongs, whatever the canvas's shape), and its size stays in the
// parent's units. Its object's RectTransform is a unit square at the parent's corner.
class ViewportFrame : public Component {
public:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

    static void Describe(TypeBuilder&) {}

private:
    void Fit();
};

} // namespace engine
