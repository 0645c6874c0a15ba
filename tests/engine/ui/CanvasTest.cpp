#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct FactorCase {
    const char* name;
    ScreenMatchMode mode;
    float match;
    Vec2 screen;
    float factor;
};

// One factor for both axes, from the 540 x 960 reference: width ratio, height ratio, or a blend of
// the two on a log scale, the smaller (Expand) or the larger (Shrink).
TEST(CanvasTest, TakesOneScaleFactorForBothAxesAsItsModeSays) {
    const FactorCase cases[] = {
        {"portrait reference", ScreenMatchMode::Expand, 0.0f, {540, 960}, 1.0f},
        {"landscape expands to the height", ScreenMatchMode::Expand, 0.0f, {960, 540}, 0.5625f},
        {"tall phone expands to the width", ScreenMatchMode::Expand, 0.0f, {540, 1170}, 1.0f},
        {"small screen", ScreenMatchMode::Expand, 0.0f, {300, 400}, 400.0f / 960.0f},
        {"landscape shrinks to the width", ScreenMatchMode::Shrink, 0.0f, {960, 540}, 960.0f / 540.0f},
        {"matching the width", ScreenMatchMode::MatchWidthOrHeight, 0.0f, {960, 540}, 960.0f / 540.0f},
        {"matching the height", ScreenMatchMode::MatchWidthOrHeight, 1.0f, {960, 540}, 0.5625f},
        {"halfway on a log scale", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {960, 540}, 1.0f},
    };
    ::test::TestWorld test;
    auto* canvas = test->CreateObject("Canvas")->AddComponent<Canvas>();
    for (const FactorCase& c : cases) {
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.factor, 1e-4f) << c.name;
        // The canvas rectangle is the screen in canvas units: it covers the screen exactly.
        const Vec2 size = canvas->Size(c.screen);
        EXPECT_NEAR(size.x * c.factor, c.screen.x, 1e-2f) << c.name;
        EXPECT_NEAR(size.y * c.factor, c.screen.y, 1e-2f) << c.name;
    }
}

} // namespace
} // namespace engine
