/*
 * Sorts point indices into square ground cells, so that the header's queries read one contiguous
 * run of _items per cell. Rebuild finds the bounds, settles the cell size, then counts, sums and
 * places; queries rely on the values of the last rebuild.
 */
#include "engine/math/UniformGrid.h"

namespace engine {

namespace {
// Cells beyond this many per point only cost memory and empty scans.
constexpr std::size_t kCellsPerPoint = 4;
constexpr std::size_t kMinCells = 64;
} // namespace

void UniformGrid::Rebuild(const std::vector<Vec3>& points, float cellSize) {
    _items.clear();
    if (points.empty()) {
        _start.assign(2, 0);
        _columns = _rows = 1;
        return;
    }
    float minX = points.front().x, maxX = minX, minZ = points.front().z, maxZ = minZ;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    _cell = cellSize > 1e-3f ? cellSize : 1e-3f;
    const std::size_t budget = std::max(kMinCells, points.size() * kCellsPerPoint);
    // Ten points spread over 100 by 100 with cell 1 have a budget of 64; doubling stops at cell
    // 16, where 7 x 7 = 49 cells fit.
    for (;;) {
        _columns = static_cast<std::size_t>((maxX - minX) / _cell) + 1;
        _rows = static_cast<std::size_t>((maxZ - minZ) / _cell) + 1;
        if (_columns * _rows <= budget) {
            break;
        }
        _cell *= 2.0f;
    }
    _minX = minX;
    _minZ = minZ;
    const std::size_t cells = _columns * _rows;
    _start.assign(cells + 1, 0);
    _cellOf.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto cell = static_cast<std::uint32_t>(static_cast<std::size_t>(Row(points[i].z)) * _columns +
                                                     static_cast<std::size_t>(Column(points[i].x)));
        _cellOf[i] = cell;
        // Counted one slot late, so that the running sum below turns counts 2, 0, 3 into starts 0,
        // 2, 2, 5.
        ++_start[cell + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        _start[c + 1] += _start[c];
    }
    _items.resize(points.size());
    std::vector<std::uint32_t> fill(_start.begin(), _start.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        _items[fill[_cellOf[i]]++] = static_cast<std::uint32_t>(i);
    }
}

} // namespace engine
