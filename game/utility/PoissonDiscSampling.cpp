/*
 * Grows a set of points outward by trying random candidates around points already accepted, and
 * keeps those that are inside the region and far enough from the rest. Both public overloads run
 * the same template and differ only in where the draws come from. A grid of cells, filled as
 * points are accepted, lets IsValid compare a candidate with a few neighbours instead of the whole
 * list.
 */
#include "game/utility/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"

namespace game {

using engine::Vec2;

// A cell is small enough (radius / sqrt 2) to hold at most one point; it stores 1 + that point's
// index, 0 for none.
struct PoissonDiscSampling::Grid {
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<int> cells;

    std::size_t Index(int x, int y) const {
        // Cells lie row by row: with 5 columns, x 2 and y 3 give index 17.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    }
    int& At(int x, int y) { return cells[Index(x, y)]; }
    int At(int x, int y) const { return cells[Index(x, y)]; }
    // Rounding can put a point just inside the far edge into the cell past it.
    int Column(float x) const { return std::min(static_cast<int>(x / cellSize), columns - 1); }
    int Row(float y) const { return std::min(static_cast<int>(y / cellSize), rows - 1); }
};

namespace {
// The current world's random source, in the shape of a RandomSource.
struct WorldDraws {
    // These are the calls Generate makes on its source, so a new kind of draw there needs a
    // matching method here.
    int Range(int min, int maxExclusive) { return engine::Random::Range(min, maxExclusive); }
    float Range(float min, float max) { return engine::Random::Range(min, max); }
    float Value() { return engine::Random::Value(); }
};
} // namespace

std::vector<Vec2> PoissonDiscSampling::GeneratePoints(float radius, Vec2 sampleRegionSize,
                                                      int numSamplesBeforeRejection) {
    WorldDraws draws;
    return Generate(radius, sampleRegionSize, numSamplesBeforeRejection, draws);
}

std::vector<Vec2> PoissonDiscSampling::GeneratePoints(float radius, Vec2 sampleRegionSize,
                                                      int numSamplesBeforeRejection,
                                                      engine::RandomSource& random) {
    return Generate(radius, sampleRegionSize, numSamplesBeforeRejection, random);
}

template <class Source>
std::vector<Vec2> PoissonDiscSampling::Generate(float radius, Vec2 sampleRegionSize,
                                                int numSamplesBeforeRejection, Source& random) {
    std::vector<Vec2> points;
    // A region without area, or a radius without length, has no room for a grid.
    if (!(radius > 0.0f) || !(sampleRegionSize.x > 0.0f) || !(sampleRegionSize.y > 0.0f) ||
        !std::isfinite(sampleRegionSize.x / radius) || !std::isfinite(sampleRegionSize.y / radius)) {
        return points;
    }
    Grid grid;
    grid.cellSize = radius / 1.4142135f;
    // Rounding up covers the last partial cell: a width of 10 with radius 2 has cells of about
    // 1.414, so 7.07 becomes 8 columns.
    grid.columns = static_cast<int>(std::ceil(sampleRegionSize.x / grid.cellSize));
    grid.rows = static_cast<int>(std::ceil(sampleRegionSize.y / grid.cellSize));
    grid.cells.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows), 0);

    // The centre goes only into the active list, never into points or the grid, so later
    // candidates are not measured against it.
    std::vector<Vec2> active{sampleRegionSize * 0.5f};
    // Each round either adds a point or retires an active one. The spacing limits how many points
    // fit, so the list runs empty in the end.
    while (!active.empty()) {
        const int pick = random.Range(0, static_cast<int>(active.size()));
        const Vec2 centre = active[static_cast<std::size_t>(pick)];
        bool accepted = false;
        for (int attempt = 0; attempt < numSamplesBeforeRejection; ++attempt) {
            const float angle = random.Value() * 3.1415927f * 2.0f;
            // Anything nearer than radius would clash with the point it grows from.
            const float distance = random.Range(radius, 2.0f * radius);
            const Vec2 candidate = centre + Vec2(std::sin(angle), std::cos(angle)) * distance;
            if (IsValid(candidate, sampleRegionSize, radius, points, grid)) {
                points.push_back(candidate);
                active.push_back(candidate);
                // The size after the push is the new point's index plus one, the form the grid
                // stores: the first point writes 1.
                grid.At(grid.Column(candidate.x), grid.Row(candidate.y)) = static_cast<int>(points.size());
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            // Erasing keeps the order of the rest. Swapping in the last element would make later
            // picks choose other points and change the layout of a given seed.
            active.erase(active.begin() + pick);
        }
    }
    return points;
}

bool PoissonDiscSampling::IsValid(const Vec2& candidate, const Vec2& region, float radius,
                                  const std::vector<Vec2>& points, const Grid& grid) {
    // Written as a negated "inside" test so that a NaN coordinate is rejected too. It must come
    // before the grid lookup, which relies on coordinates that are not negative.
    if (!(candidate.x >= 0.0f && candidate.x < region.x && candidate.y >= 0.0f && candidate.y < region.y)) {
        return false;
    }
    const int column = grid.Column(candidate.x);
    const int row = grid.Row(candidate.y);
    // Two cells each way are enough: a point three columns off has two whole cells between, about
    // 1.41 radii, while one two columns off may be only 0.71 radii away.
    const int firstX = std::max(0, column - 2);
    const int lastX = std::min(column + 2, grid.columns - 1);
    const int firstY = std::max(0, row - 2);
    const int lastY = std::min(row + 2, grid.rows - 1);
    const float radiusSquared = radius * radius;
    for (int x = firstX; x <= lastX; ++x) {
        for (int y = firstY; y <= lastY; ++y) {
            const int index = grid.At(x, y) - 1;
            if (index < 0) {
                continue;
            }
            const Vec2 offset = candidate - points[static_cast<std::size_t>(index)];
            // Squared lengths save a square root; a point at exactly radius is accepted.
            if (glm::dot(offset, offset) < radiusSquared) {
                return false;
            }
        }
    }
    return true;
}

} // namespace game
