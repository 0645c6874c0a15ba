/*
 * Steps a single bar through a table of health values, checking after each frame the fill's scale
 * and position and whether both pieces are shown.
 */
#include "game/ui/hud/WorldHealthBar.h"

#include <gtest/gtest.h>

#include "game/core/Hittable.h"

#include "tests/support/TestWorld.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vec3;

TEST(WorldHealthBar, ShortensFromTheRightAndHidesWhileFull) {
    // The width is 2 * health / 40 and the centre (width - 2) / 2, which keeps the left end at -1:
    // health 30 gives 1.5 and -0.25. Negative health counts as 0.
    struct Case {
        int health;
        float width;
        float centre;
        bool shown;
    };
    // A bar 2 units across over a health of 40.
    const Case cases[] = {{40, 2.0f, 0.0f, false}, {30, 1.5f, -0.25f, true}, {10, 0.5f, -0.75f, true},
                          {0, 0.0f, -1.0f, true},  {-5, 0.0f, -1.0f, true},  {40, 2.0f, 0.0f, false}};
    test::TestWorld tw;
    auto* body = tw->CreateObject("Grunt")->AddComponent<game::Hittable>();
    body->maxHealth = 40;
    engine::SceneObject* barObject = tw->CreateObject("Health Bar", &body->gameObject());
    engine::SceneObject* back = tw->CreateObject("Back", barObject);
    engine::SceneObject* fill = tw->CreateObject("Fill", barObject);
    // The uneven z scale shows that only x is changed.
    fill->transform().setLocalScale(Vec3(1.0f, 1.0f, 0.2f));
    auto* bar = barObject->AddComponent<game::WorldHealthBar>();
    bar->hittable = body;
    bar->fill = fill;
    bar->fullWidth = 2.0f;
    // The last row returns to full health, so hiding is also checked after the bar has been shown.
    for (const Case& c : cases) {
        body->currentHealth = c.health;
        tw.Step();
        test::ExpectVecNear(fill->transform().localScale(), Vec3(c.width, 1.0f, 0.2f));
        EXPECT_NEAR(fill->transform().localPosition().x, c.centre, 1e-5f) << "health " << c.health;
        EXPECT_EQ(back->activeSelf(), c.shown) << "health " << c.health;
        EXPECT_EQ(fill->activeSelf(), c.shown);
    }
}

} // namespace
