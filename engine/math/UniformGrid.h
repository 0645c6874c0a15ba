#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Points on the ground plane (x, z) sorted into square cells, rebuilt from scratch in one pass over
// them (a counting sort), so that a crowd of thousands can ask "who is near here" each step without
// a tree to keep balanced. Items are the indices of the points given to Rebuild.
class UniformGrid {
public:
    // `cellSize` is best about the largest query radius. The grid covers the points' bounds; when they
    // spread so far that the cells would outnumber the points many times, the cells grow.
    void Rebuild(const std::vector<Vec3>& points, float cellSize);

    // Calls `visit(index)` for every point in the cells that the square around `center` touches:
    // a superset of the points within `radius`, each once, in index order within a cell.
    template <class Visit> void ForEachNear(const Vec3& center, float radius, Visit&& visit) const {
        ForEachInBox(center.x - radius, center.z - radius, center.x + radius, center.z + radius, visit);
    }

    template <class Visit>
    void ForEachInBox(float minX, float minZ, float maxX, float maxZ, Visit&& visit) const {
        if (_items.empty() || !(minX <= maxX) || !(minZ <= maxZ)) {
            return;
        }
        const int x0 = Column(minX);
        const int x1 = Column(maxX);
        const int z0 = Row(minZ);
        const int z1 = Row(maxZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(z) * _columns + static_cast<std::size_t>(x);
                for (std::uint32_t i = _start[cell]; i < _start[cell + 1]; ++i) {
                    visit(static_cast<int>(_items[i]));
                }
            }
        }
    }

    // Calls `visit(index)` for the points in the cells a segment crosses, widened by `radius`.
    template <class Visit>
    void ForEachAlong(const Vec3& from, const Vec3& to, float radius, Visit&& visit) const {
        // Cells a few at a time along the segment would be tighter; the box is enough for dash-length rays.
        ForEachInBox(std::min(from.x, to.x) - radius, std::min(from.z, to.z) - radius,
                     std::max(from.x, to.x) + radius, std::max(from.z, to.z) + radius, visit);
    }

    std::size_t size() const { return _items.size(); }
    float cellSize() const { return _cell; }

private:
    int Column(float x) const { return Clamp((x - _minX) / _cell, _columns); }
    int Row(float z) const { return Clamp((z - _minZ) / _cell, _rows); }
    static int Clamp(float v, std::size_t count) {
        if (!(v > 0.0f)) {
            return 0;
        }
        const float last = static_cast<float>(count - 1);
        return v >= last ? static_cast<int>(count - 1) : static_cast<int>(v);
    }

    float _cell = 1.0f;
    float _minX = 0.0f;
    float _minZ = 0.0f;
    std::size_t _columns = 1;
    std::size_t _rows = 1;
    std::vector<std::uint32_t> _start; // per cell, into _items; one more than the cells
    std::vector<std::uint32_t> _items;
    std::vector<std::uint32_t> _cellOf; // scratch, per point
};

} // namespace engine
