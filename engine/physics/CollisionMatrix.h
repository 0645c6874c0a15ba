#pragma once

#include <array>

#include "engine/physics/LayerMask.h"

namespace engine {

// Which physics layers make contacts with which, always symmetric. Everything meets everything
// until told otherwise. Queries do not read it: they take a layer mask of their own.
class CollisionMatrix {
public:
    CollisionMatrix();

    // Out-of-range layers are ignored.
    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    bool Collides(int a, int b) const { return !Ignores(a, b); }
    // The layers that `layer` meets; none for an out-of-range layer.
    LayerMask MaskOf(int layer) const;

    bool operator==(const CollisionMatrix&) const = default;

private:
    std::array<LayerMask, LayerCount> _rows;
};

} // namespace engine
