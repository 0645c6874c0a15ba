/*
 * Lays a coarse grid over the sampled mesh surface and answers which way a walker should go and
 * roughly how far it still has. The constructor fixes the samples and open cells; after that only
 * the distance maps change. Toward finds the goal's cell, gets its map through DistancesTo, which
 * runs Compute on a miss, and heads for the neighbour with the lowest count. ForgetUnused trims
 * the cached maps, so a reference from DistancesTo must not be kept across it.
 */
#include "engine/nav/FlowField.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// The mark for cells without a route. Step costs are added only to settled distances, so this
// maximum is never summed and cannot overflow.
constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kStraight = 10;
constexpr std::int32_t kDiagonal = 14;
// A walker this close to its goal's cell, in tenths of a cell, heads straight for the goal.
constexpr std::int32_t kStraightOn = kDiagonal;
struct Step {
    int dx, dz;
    std::int32_t cost;
};
// Straight steps come first, and Toward accepts only a strictly smaller distance, so at a tie a
// straight step beats a diagonal one.
constexpr std::array<Step, 8> kSteps = {{{1, 0, kStraight},
                                         {-1, 0, kStraight},
                                         {0, 1, kStraight},
                                         {0, -1, kStraight},
                                         {1, 1, kDiagonal},
                                         {1, -1, kDiagonal},
                                         {-1, 1, kDiagonal},
                                         {-1, -1, kDiagonal}}};
} // namespace

FlowField::FlowField(const NavMesh& mesh) : _samples(mesh.SampleSurface(kSampleStep)) {
    // Rounded up so that a partial block at the far edge still gets a cell: 10 sample columns give
    // (10 + 3) / 4 = 3. No samples give no cells, and lookups then report -1.
    _columns = (_samples.columns + kSamplesPerCell - 1) / kSamplesPerCell;
    _rows = (_samples.rows + kSamplesPerCell - 1) / kSamplesPerCell;
    _open.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), false);
    for (int r = 0; r < _samples.rows; ++r) {
        for (int c = 0; c < _samples.columns; ++c) {
            // One walkable sample is enough to open a cell, so a ledge narrower than a cell still
            // carries a route; the centre of an open cell may itself be off the mesh.
            if (!std::isnan(_samples.heights[static_cast<std::size_t>(r * _samples.columns + c)])) {
                _open[static_cast<std::size_t>((r / kSamplesPerCell) * _columns + c / kSamplesPerCell)] =
                    true;
            }
        }
    }
}

int FlowField::Sample(const Vec3& point) const {
    const float c = std::round((point.x - _samples.minX) / _samples.step);
    const float r = std::round((point.z - _samples.minZ) / _samples.step);
    // Negated so that a NaN coordinate fails it too, and done on the floats so that nothing out of
    // range is cast to int.
    if (!(c >= 0.0f && r >= 0.0f && c < static_cast<float>(_samples.columns) &&
          r < static_cast<float>(_samples.rows))) {
        return -1;
    }
    const int index = static_cast<int>(r) * _samples.columns + static_cast<int>(c);
    return std::isnan(_samples.heights[static_cast<std::size_t>(index)]) ? -1 : index;
}

std::optional<Vec3> FlowField::OnSurface(const Vec3& point) const {
    const int sample = Sample(point);
    if (sample < 0) {
        return std::nullopt;
    }
    return Vec3(point.x, _samples.heights[static_cast<std::size_t>(sample)], point.z);
}

std::optional<Vec3> FlowField::Nearest(const Vec3& point, float reach) const {
    if (auto here = OnSurface(point)) {
        return here;
    }
    const int c0 = static_cast<int>(std::round((point.x - _samples.minX) / _samples.step));
    const int r0 = static_cast<int>(std::round((point.z - _samples.minZ) / _samples.step));
    // Rounded up to cover the whole reach: 0.6 at a step of 0.25 is 2.4, so 3 samples each way.
    // The window may hang over the grid's edge, hence the check on each candidate.
    const int span = static_cast<int>(std::ceil(reach / _samples.step));
    std::optional<Vec3> best;
    float bestDistance = reach * reach;
    for (int r = r0 - span; r <= r0 + span; ++r) {
        for (int c = c0 - span; c <= c0 + span; ++c) {
            if (r < 0 || c < 0 || r >= _samples.rows || c >= _samples.columns) {
                continue;
            }
            const float height = _samples.heights[static_cast<std::size_t>(r * _samples.columns + c)];
            if (std::isnan(height)) {
                continue;
            }
            const Vec3 at(_samples.minX + static_cast<float>(c) * _samples.step, height,
                          _samples.minZ + static_cast<float>(r) * _samples.step);
            const float dx = at.x - point.x;
            const float dz = at.z - point.z;
            if (dx * dx + dz * dz <= bestDistance) {
                bestDistance = dx * dx + dz * dz;
                best = at;
            }
        }
    }
    return best;
}

int FlowField::Cell(const Vec3& point) const {
    // With 0.25 steps a cell is 1 wide and cell 0 runs from minX - 0.125 to minX + 0.875, holding
    // samples 0 to 3 as in the constructor. Using floor rather than a bare cast keeps a point just
    // below that range out of cell 0.
    const float cell = _samples.step * kSamplesPerCell;
    // Cells are centred on every kSamplesPerCell-th sample's block, starting at the first sample.
    const int c = static_cast<int>(std::floor((point.x - _samples.minX + 0.5f * _samples.step) / cell));
    const int r = static_cast<int>(std::floor((point.z - _samples.minZ + 0.5f * _samples.step) / cell));
    if (c < 0 || r < 0 || c >= _columns || r >= _rows) {
        return -1;
    }
    return r * _columns + c;
}

Vec3 FlowField::CellCenter(int cell) const {
    const float size = _samples.step * kSamplesPerCell;
    const float c = static_cast<float>(cell % _columns);
    const float r = static_cast<float>(cell / _columns);
    return {_samples.minX - 0.5f * _samples.step + (c + 0.5f) * size, 0.0f,
            _samples.minZ - 0.5f * _samples.step + (r + 0.5f) * size};
}

const FlowField::Distances& FlowField::DistancesTo(int goalCell) {
    // A whole crowd chasing one goal asks for the same field walker after walker.
    if (_last != nullptr && _lastGoal == goalCell) {
        _last->used = true;
        return *_last;
    }
    // A std::map keeps its nodes in place on insertion, so _last and references handed out earlier
    // survive new goals.
    auto [at, added] = _fields.try_emplace(goalCell);
    if (added) {
        Compute(goalCell, at->second);
        ++_computed;
    }
    at->second.used = true;
    _last = &at->second;
    _lastGoal = goalCell;
    return at->second;
}

// Dijkstra over the coarse cells with a bucket queue: costs are small integers, so each cell is
// settled in constant time. A diagonal step needs both cells beside it open, so no corner is cut.
void FlowField::Compute(int goalCell, Distances& out) const {
    out.steps.assign(_open.size(), kFar);
    out.steps[static_cast<std::size_t>(goalCell)] = 0;
    // While distance d is handled the queue holds only d to d + 14, so 15 buckets reused in a ring
    // keep distances apart: at d = 20 the neighbours at 30 and 34 go to buckets 0 and 4.
    std::vector<std::vector<int>> buckets(kDiagonal + 1);
    buckets[0].push_back(goalCell);
    std::size_t pending = 1;
    for (std::int32_t d = 0; pending > 0; ++d) {
        std::vector<int>& bucket = buckets[static_cast<std::size_t>(d % (kDiagonal + 1))];
        std::vector<int> now;
        now.swap(bucket);
        pending -= now.size();
        for (const int cell : now) {
            // A cell queued at 42 and then bettered to 40 sits in two buckets; the 42 entry no
            // longer matches and is dropped, so the cell is expanded once.
            if (out.steps[static_cast<std::size_t>(cell)] != d) {
                continue;
            }
            const int cx = cell % _columns;
            const int cz = cell / _columns;
            for (const Step& s : kSteps) {
                const int nx = cx + s.dx;
                const int nz = cz + s.dz;
                if (nx < 0 || nz < 0 || nx >= _columns || nz >= _rows) {
                    continue;
                }
                const auto open = [&](int x, int z) {
                    return _open[static_cast<std::size_t>(z * _columns + x)];
                };
                if (!open(nx, nz) || (s.dx != 0 && s.dz != 0 && (!open(nx, cz) || !open(cx, nz)))) {
                    continue;
                }
                const int next = nz * _columns + nx;
                const std::int32_t reached = d + s.cost;
                if (reached < out.steps[static_cast<std::size_t>(next)]) {
                    out.steps[static_cast<std::size_t>(next)] = reached;
                    buckets[static_cast<std::size_t>(reached % (kDiagonal + 1))].push_back(next);
                    ++pending;
                }
            }
        }
    }
}

FlowField::Guide FlowField::Toward(const Vec3& goal, const Vec3& from) {
    const Vec3 flat(goal.x - from.x, 0.0f, goal.z - from.z);
    const float straight = glm::length(flat);
    Guide direct{straight > 1e-4f ? flat / straight : Vec3(0.0f), straight};
    const int goalCell = Cell(goal);
    const int here = Cell(from);
    if (goalCell < 0 || here < 0 || !_open[static_cast<std::size_t>(goalCell)]) {
        return direct;
    }
    const Distances& field = DistancesTo(goalCell);
    const std::int32_t own = field.steps[static_cast<std::size_t>(here)];
    // A walker in a closed cell reads kFar too, since Compute enters open cells only.
    if (own == kFar || own <= kStraightOn) {
        return direct;
    }
    // Downhill: toward the centre of the neighbouring cell nearest the goal.
    const int cx = here % _columns;
    const int cz = here / _columns;
    int best = -1;
    // Starting from the walker's own count means that only a strictly closer cell is taken, so
    // following one map from cell to cell cannot loop. Closed neighbours hold kFar and lose
    // without a test.
    std::int32_t bestSteps = own;
    for (const Step& s : kSteps) {
        const int nx = cx + s.dx;
        const int nz = cz + s.dz;
        if (nx < 0 || nz < 0 || nx >= _columns || nz >= _rows) {
            continue;
        }
        const auto open = [&](int x, int z) { return _open[static_cast<std::size_t>(z * _columns + x)]; };
        if (s.dx != 0 && s.dz != 0 && (!open(nx, cz) || !open(cx, nz))) {
            continue;
        }
        const int next = nz * _columns + nx;
        if (field.steps[static_cast<std::size_t>(next)] < bestSteps) {
            bestSteps = field.steps[static_cast<std::size_t>(next)];
            best = next;
        }
    }
    if (best < 0) {
        return direct;
    }
    const Vec3 toward = CellCenter(best) - Vec3(from.x, 0.0f, from.z);
    const float length = glm::length(Vec3(toward.x, 0.0f, toward.z));
    Guide guide;
    guide.direction = length > 1e-4f ? Vec3(toward.x, 0.0f, toward.z) / length : direct.direction;
    // The count runs from cell to cell, not from the walker's exact spot: 34 is 3.4 cells, or 3.4
    // wu with cells 1 wu wide.
    guide.distance = static_cast<float>(own) / kStraight * _samples.step * kSamplesPerCell;
    return guide;
}

void FlowField::ForgetUnused() {
    // Cleared first, as the map it points to may be erased on the next line.
    _last = nullptr;
    std::erase_if(_fields, [](auto& entry) { return !entry.second.used; });
    // A map used before this call survives it and goes at the next one unless asked for in
    // between.
    for (auto& [cell, field] : _fields) {
        field.used = false;
    }
}

} // namespace engine
