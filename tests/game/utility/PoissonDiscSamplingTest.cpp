#include "game/utility/PoissonDiscSampling.h"

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using engine::Vec2;
using game::PoissonDiscSampling;

struct Region {
    float radius;
    Vec2 size;
    int tries;
};

// Every point inside [0, w) x [0, h), and no pair closer than the radius (brute force, so the
// grid's neighbourhood cannot hide a pair).
void ExpectWellSpread(const std::vector<Vec2>& points, const Region& r) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = points[i];
        ASSERT_TRUE(p.x >= 0.0f && p.x < r.size.x && p.y >= 0.0f && p.y < r.size.y) << p.x << "," << p.y;
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            ASSERT_GE(glm::distance(p, points[j]), r.radius) << "points " << i << " and " << j;
        }
    }
}

TEST(PoissonDiscSampling, PointsStayInsideAndApartAcrossShapes) {
    const Region regions[] = {
        {1.0f, Vec2(20.0f, 20.0f), 30},
        {0.5f, Vec2(30.0f, 4.0f), 30},  // long and thin
        {2.0f, Vec2(5.0f, 50.0f), 10},  // few tries
        {1.3f, Vec2(24.0f, 30.0f), 30}, // an arena floor
    };
    for (const Region& r : regions) {
        engine::Random::Seed(5);
        const auto points = PoissonDiscSampling::GeneratePoints(r.radius, r.size, r.tries);
        ExpectWellSpread(points, r);
        // A disc of radius r/2 around each point is disjoint from the others: the area bounds the
        // count from above; a decent fill reaches a good part of it.
        const float packing = static_cast<float>(points.size()) * 3.1415927f * r.radius * r.radius / 4.0f;
        EXPECT_LT(packing, (r.size.x + r.radius) * (r.size.y + r.radius));
        EXPECT_GT(packing, 0.3f * r.size.x * r.size.y) << "the region is filled, not sprinkled";
    }
}

TEST(PoissonDiscSampling, NothingWhenNoCandidateCanBeTriedOrFit) {
    const Region empty[] = {
        {1.0f, Vec2(10.0f, 10.0f), 0},  // no tries
        {5.0f, Vec2(4.0f, 4.0f), 30},   // half-diagonal 2.83 below the radius
        {0.0f, Vec2(10.0f, 10.0f), 30}, // no radius
        {1.0f, Vec2(0.0f, 10.0f), 30},  // no width
    };
    for (const Region& r : empty) {
        EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(r.radius, r.size, r.tries).empty())
            << r.radius << " " << r.size.x << "x" << r.size.y << " tries " << r.tries;
    }
}

TEST(PoissonDiscSampling, TheSameSeedGivesTheSameLayout) {
    engine::Random::Seed(99);
    const auto first = PoissonDiscSampling::GeneratePoints(1.0f, Vec2(12.0f, 12.0f), 30);
    engine::Random::Seed(99);
    const auto again = PoissonDiscSampling::GeneratePoints(1.0f, Vec2(12.0f, 12.0f), 30);
    engine::Random::Seed(100);
    const auto other = PoissonDiscSampling::GeneratePoints(1.0f, Vec2(12.0f, 12.0f), 30);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The first point grows out of the centre, between one and two radii from it.
    ASSERT_FALSE(first.empty());
    const float fromCentre = glm::distance(first.front(), Vec2(6.0f, 6.0f));
    EXPECT_GE(fromCentre, 1.0f - 1e-4f);
    EXPECT_LE(fromCentre, 2.0f + 1e-4f);
}

} // namespace
