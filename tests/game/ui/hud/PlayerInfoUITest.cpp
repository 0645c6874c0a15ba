/*
 * Exercises the player element of the HUD: the dash notches, the two dash fills, the health glide,
 * the following of the player on screen and the drawing order. A changed dash count rebuilds the
 * notch list within the call, while the fills, the health and the position are read after stepping
 * frames. Replaced notches leave the list at once but their objects go only at the end of a frame,
 * so tests step before counting children. Health glides like XP does, from lastHealth to the
 * current value over one second divided by the speed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiDrawList.h"

#include "tests/game/ui/hud/HudFixture.h"
#include "tests/support/Probe.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Frames here are 1/50 s.
class PlayerInfoUITest : public HudFixture {
protected:
    // Returns the x positions in list order. The checks inside also fail the calling test when a
    // notch is null or off the centre line; a null one is skipped so that it is not dereferenced.
    std::vector<float> NotchPositions() const {
        std::vector<float> xs;
        for (const auto& notch : info->dashBarNotches) {
            EXPECT_NE(notch.get(), nullptr);
            if (notch) {
                EXPECT_EQ(notch->anchoredPosition.y, 0.0f);
                xs.push_back(notch->anchoredPosition.x);
            }
        }
        return xs;
    }

    // Skips children already marked for destruction, which may still hang under the parent.
    std::size_t LiveChildrenOf(const engine::RectTransform& parent) const {
        std::size_t count = 0;
        for (const engine::Transform* child : parent.transform().children()) {
            count += child->gameObject().isBeingDestroyed() ? 0 : 1;
        }
        return count;
    }

    // Sixty frames are 1.2 s, enough for a glide at speed 1; a test that wants another speed sets
    // it after this.
    void SettleHealth(int health) {
        player->currentHealth = health;
        Step(60);
        ASSERT_EQ(info->lastHealth, health);
    }
};

TEST_F(PlayerInfoUITest, ADashCountOfFourOnA200WideBarPutsNotchesAtEachSegmentsEnd) {
    movement->SetDashCount(4);

    // Each segment is 200 / 4 = 50 wide and a notch closes each one, so there is one at 200 but
    // none at 0.
    EXPECT_EQ(NotchPositions(), (std::vector<float>{50.0f, 100.0f, 150.0f, 200.0f}));
    for (const auto& notch : info->dashBarNotches) {
        EXPECT_EQ(notch->transform().parent(), &notchParent->transform());
        EXPECT_EQ(notch->transform().localScale(), engine::Vec3(1.0f));
    }
    // The notches sit on the bar: the last one's pivot is on the bar's right end.
    const engine::Rect bar = notchParent->canvasRect();
    const engine::Rect last = info->dashBarNotches.back()->canvasRect();
    EXPECT_NEAR(last.center().x, bar.max.x, 1e-3f);
    EXPECT_NEAR(last.center().y, bar.center().y, 1e-3f);
}

TEST_F(PlayerInfoUITest, ANewDashCountReplacesTheNotches) {
    movement->SetDashCount(4);
    movement->AddDashCount(1);
    // Five charges give segments of 200 / 5 = 40. The list holds only the new notches, even before
    // the frame ends.
    EXPECT_EQ(NotchPositions(), (std::vector<float>{40.0f, 80.0f, 120.0f, 160.0f, 200.0f}));
    Step(); // the old notches go at the end of the frame
    EXPECT_EQ(LiveChildrenOf(*notchParent), 5u);

    movement->SetDashCount(2);
    Step();
    EXPECT_EQ(NotchPositions(), (std::vector<float>{100.0f, 200.0f}));
    EXPECT_EQ(LiveChildrenOf(*notchParent), 2u);
}

TEST_F(PlayerInfoUITest, ClearNotchesDestroysFromTheLastToTheFirst) {
    ::test::Probe::Register();
    // Has to be on the template before the count is set, because the notches are made from it and
    // each needs its own probe.
    info->dashBarNotchTemplate->gameObject().AddComponent<::test::Probe>();
    movement->SetDashCount(3);
    for (std::size_t k = 0; k < info->dashBarNotches.size(); ++k) {
        // Distinct names let the journal tell the notches apart, which would otherwise be copies
        // of one template.
        info->dashBarNotches[k]->gameObject().setName("Notch " + std::to_string(k + 1));
    }
    ::test::Journal::Clear();

    // The list is empty on return, but the OnDestroy calls are journalled only by the end of the
    // next step.
    info->ClearNotches();
    EXPECT_TRUE(info->dashBarNotches.empty());
    Step();
    EXPECT_EQ(::test::Journal::Only({"OnDestroy"}),
              (std::vector<std::string>{"Notch 3:OnDestroy", "Notch 2:OnDestroy", "Notch 1:OnDestroy"}));
    EXPECT_EQ(LiveChildrenOf(*notchParent), 0u);
}

TEST_F(PlayerInfoUITest, DashFillShowsTheAvailableChargesAndFillingTheOneComingBack) {
    movement->dashCooldown = 1.0f;
    movement->SetDashCount(3);
    movement->dashesAvailable = 3;
    // An arbitrary mark that shows whether the image is written while all charges are there.
    dashFilling->fillAmount = 0.3f;
    Step();
    EXPECT_FLOAT_EQ(dashFill->fillAmount, 1.0f);
    EXPECT_EQ(dashFilling->fillAmount, 0.3f); // no cooldown running: left as it was

    movement->Dash({0.0f, 0.0f, 1.0f}, {});
    // Half of the one-second cooldown: one of three charges is spent and halfway back.
    Step(25);
    ASSERT_EQ(movement->dashesAvailable, 2);
    // The cooldown's own reading feeds the exact check below, so a frame's difference in when it
    // starts does not matter.
    const float elapsed = movement->DashCooldownElapsedTime();
    ASSERT_NEAR(elapsed, 0.5f, 0.03f);
    EXPECT_NEAR(dashFill->fillAmount, 0.667f, 1e-3f);
    // The charges in hand fill 2/3, and the returning one adds its finished part of a third: 0.667
    // + 0.5 / 3 = 0.833.
    EXPECT_NEAR(dashFilling->fillAmount, 2.0f / 3.0f + elapsed / 3.0f, 1e-5f);
    EXPECT_NEAR(dashFilling->fillAmount, 0.833f, 0.01f);
}

TEST_F(PlayerInfoUITest, HealthGlidesUpFromZeroAtFirst) {
    // The player has 20 of 20.
    Step(25);
    EXPECT_NEAR(healthFill->fillAmount, 0.5f, 1e-3f);
    // The start of the glide stays at 0 until it ends, though the fill already shows 10 of 20.
    EXPECT_EQ(info->lastHealth, 0);
    Step(25);
    EXPECT_EQ(info->lastHealth, 20);
    EXPECT_NEAR(healthFill->fillAmount, 1.0f, 1e-3f);
    EXPECT_EQ(info->healthElapsed, 0.0f);
}

TEST_F(PlayerInfoUITest, AHealthDropAtDoubleSpeedGlidesOverHalfASecond) {
    player->maxHealth = 100;
    SettleHealth(100);
    // Set only after settling, so the speed applies to the drop alone.
    info->speed = 2.0f;
    player->currentHealth = 60;

    Step(12); // 100 - 40 * 0.48
    EXPECT_NEAR(healthFill->fillAmount, 0.808f, 1e-4f);
    // Now 24 frames are done: 0.48 s at speed 2 is 0.96 of the way, 100 - 40 * 0.96 = 61.6.
    Step(12);
    EXPECT_NEAR(healthFill->fillAmount, 0.616f, 1e-4f);
    EXPECT_EQ(info->lastHealth, 100);
    Step();
    EXPECT_EQ(info->lastHealth, 60);
    EXPECT_NEAR(healthFill->fillAmount, 0.6f, 1e-4f);
    // Settled: the fill is not touched again.
    healthFill->fillAmount = 0.1f;
    Step(5);
    EXPECT_EQ(healthFill->fillAmount, 0.1f);
}

TEST_F(PlayerInfoUITest, FollowsThePlayersViewportPositionPlusTheOffset) {
    engine::SceneObject* cameraObject = world().CreateObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setPosition({0.0f, 20.0f, 0.0f});
    // Turned 90 degrees about x, the camera looks straight down from height 20, so world +z points
    // up the screen.
    cameraObject->transform().setRotation(engine::math::FromEulerDegrees({90.0f, 0.0f, 0.0f}));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The offset is in fractions of the screen, not pixels: -0.05 of 960 is 48 pixels down.
    info->offset = Vec2(0.0f, -0.05f);

    PlaceAt({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(element->anchoredPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(element->anchoredPosition.y, 0.45f, 1e-4f);
    // In the follow space that lands on the middle of the screen, a twentieth of it lower.
    const engine::Rect onScreen = element->screenRect(540, 960);
    EXPECT_NEAR(onScreen.center().x, 270.0f, 1e-2f);
    EXPECT_NEAR(onScreen.center().y, 432.0f, 1e-2f);
    // The width is unchanged by the follow space's scale, since the element carries the inverse.
    EXPECT_NEAR(onScreen.size().x, 200.0f, 1e-2f);

    PlaceAt({3.0f, 0.0f, 2.0f});
    Step();
    const engine::Vec3 screen = camera->WorldToScreenPoint(player->transform().position());
    EXPECT_GT(element->anchoredPosition.x, 0.5f); // screen right is world +x
    EXPECT_GT(element->anchoredPosition.y, 0.45f);
    // Dividing screen pixels by the screen size gives the fraction the element is placed at; the
    // offset is added to y only.
    EXPECT_NEAR(element->anchoredPosition.x, screen.x / 540.0f, 1e-4f);
    EXPECT_NEAR(element->anchoredPosition.y, screen.y / 960.0f - 0.05f, 1e-4f);
}

TEST_F(PlayerInfoUITest, StaysPutWithoutAPlayer) {
    element->anchoredPosition = Vec2(0.25f, 0.75f);
    // Destruction takes effect as frames pass, so the test steps and confirms the instance is gone
    // before looking at the element.
    world().Destroy(&player->gameObject());
    Step(2);
    ASSERT_EQ(PlayerController::Instance(), nullptr);
    EXPECT_EQ(element->anchoredPosition, Vec2(0.25f, 0.75f));
}

TEST_F(PlayerInfoUITest, TheHudDrawsBarsUnderNotchesInHierarchyOrder) {
    movement->SetDashCount(2);
    engine::UiDrawList list;
    // Collected with no XP change made, so the level label still has its authored text.
    engine::CollectUi(world(), 540, 960, list);
    // Xp fill, level label (the empty xp label draws nothing), dash filling, dash fill, the two
    // notches over them, health fill.
    ASSERT_EQ(list.commands.size(), 7u);
    EXPECT_TRUE(list.commands[0].text.empty());
    EXPECT_EQ(list.commands[1].text, "Level");
    const float barLeft = notchParent->screenRect(540, 960).min.x;
    EXPECT_NEAR(list.commands[2].rect.min.x, barLeft, 1e-3f);
    EXPECT_NEAR(list.commands[3].rect.min.x, barLeft, 1e-3f);
    for (std::size_t k : {4u, 5u}) {
        EXPECT_NEAR(list.commands[k].rect.size().x, 3.0f, 1e-3f); // a notch, at scale 1
        // Commands 4 and 5 map to 1 and 2 segments of 100 from the bar's left end.
        EXPECT_NEAR(list.commands[k].rect.center().x, barLeft + 100.0f * static_cast<float>(k - 3), 1e-3f);
    }
    EXPECT_NEAR(list.commands[6].rect.min.x, element->screenRect(540, 960).min.x, 1e-3f);
}

} // namespace
} // namespace game::testing
