/*
 * Keeps one bit mask per layer, at first with all layers set, and writes each change to both rows
 * so that the table stays symmetric.
 */
#include "engine/physics/CollisionMatrix.h"

namespace engine {

namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < LayerCount;
}
} // namespace

CollisionMatrix::CollisionMatrix() {
    _rows.fill(AllLayers);
}

void CollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        return;
    }
    if (ignore) {
        _rows[a] &= ~LayerBit(b);
        _rows[b] &= ~LayerBit(a);
    } else {
        _rows[a] |= LayerBit(b);
        _rows[b] |= LayerBit(a);
    }
}

bool CollisionMatrix::Ignores(int a, int b) const {
    // An out-of-range `a` has an empty mask and so ignores every layer.
    return (MaskOf(a) & LayerBit(b)) == 0;
}

LayerMask CollisionMatrix::MaskOf(int layer) const {
    return InRange(layer) ? _rows[layer] : LayerMask{0};
}

} // namespace engine
