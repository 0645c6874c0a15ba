#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {
class RandomSource;
}

namespace game {

// Evenly spread random points: no two closer than a radius, filling a rectangle from its centre
// outward. Draws come from the game's random source, so a fixed seed gives the same layout.
class PoissonDiscSampling {
public:
    // Points in [0, width) x [0, height), in the order they were accepted. The region's centre
    // seeds the growth but is not itself a point. A radius that is not positive gives no points.
    static std::vector<engine::Vec2> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                    int numSamplesBeforeRejection = 30);
    // The same from a stream of its own, so that a fixed layout leaves the game's draws alone.
    static std::vector<engine::Vec2> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                    int numSamplesBeforeRejection,
                                                    engine::RandomSource& random);

private:
    template <class Source>
    static std::vector<engine::Vec2> Generate(float radius, engine::Vec2 sampleRegionSize,
                                              int numSamplesBeforeRejection, Source& random);
    struct Grid;
    static bool IsValid(const engine::Vec2& candidate, const engine::Vec2& region, float radius,
                        const std::vector<engine::Vec2>& points, const Grid& grid);
};

} // namespace game
