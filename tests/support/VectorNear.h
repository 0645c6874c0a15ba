/*
 * Vector comparisons for tests built on non-fatal checks, so one call can report several
 * components.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace test {

// Component-wise closeness of vectors, reported per component by GoogleTest.
inline void ExpectVecNear(const engine::Vec2& actual, const engine::Vec2& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The tolerance bounds each axis, not the distance: 0.00009 off on all three passes, though the
// distance is about 0.00016.
inline void ExpectVecNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace test
