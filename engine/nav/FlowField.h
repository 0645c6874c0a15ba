#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Ways across a navigation mesh for walkers outside the crowd: the surface sampled finely (where one
// may stand, and at what height) and, per goal, the walking distance to it from every coarse cell,
// found once for all walkers heading there and again only when the goal moves to another cell.
class FlowField {
public:
    static constexpr float kSampleStep = 0.25f; // [Units: wu]
    static constexpr int kSamplesPerCell = 4;   // a coarse cell is this many samples wide

    explicit FlowField(const NavMesh& mesh);

    // Whether one may stand at `point` (its nearest sample is on the mesh).
    bool Walkable(const Vec3& point) const { return Sample(point) >= 0; }
    // `point` at the surface height, if walkable.
    std::optional<Vec3> OnSurface(const Vec3& point) const;
    // The walkable sample nearest `point` within `reach` on the ground plane, at surface height.
    std::optional<Vec3> Nearest(const Vec3& point, float reach) const;

    struct Guide {
        Vec3 direction{0.0f};  // flat, unit length; zero when there is nowhere to go
        float distance = 0.0f; // walking distance left to `goal`, about  [Units: wu]
    };
    // Which way to walk from `from` to reach `goal`.
    Guide Toward(const Vec3& goal, const Vec3& from);
    // Drops the distances of goals nobody asked about since the last call.
    void ForgetUnused();
    // Distance maps worked out so far, for tests.
    std::uint64_t fieldsComputed() const { return _computed; }

private:
    struct Distances {
        std::vector<std::int32_t> steps; // per coarse cell, in tenths of a cell; kFar where unreachable
        bool used = true;
    };

    int Sample(const Vec3& point) const;
    int Cell(const Vec3& point) const;
    Vec3 CellCenter(int cell) const;
    const Distances& DistancesTo(int goalCell);
    void Compute(int goalCell, Distances& out) const;

    NavSurfaceSamples _samples;
    int _columns = 0; // coarse
    int _rows = 0;
    std::vector<bool> _open; // coarse cells holding any walkable sample
    std::map<int, Distances> _fields;
    Distances* _last = nullptr; // the field asked for last, until ForgetUnused
    int _lastGoal = -1;
    std::uint64_t _computed = 0;
};

} // namespace engine
