/*
 * Drives a button with simulated touches and checks who gets the finger, when a tap counts and how
 * the button looks meanwhile. The fixture builds one small interface, and each test then changes a
 * flag or moves the finger and steps the TouchWorld, since touches and changes of look take effect
 * in a step. UiPointer tells which object lies topmost under a point; PointerOverInterface tells
 * the rest of the game, such as the joystick, that a finger belongs to the interface. The click
 * listener counts into a field that the tests read.
 */
#include "engine/ui/Button.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/PointerOverInterface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

#include "tests/support/TouchWorld.h"

namespace engine::testing {
namespace {

// On the default 540 x 960 screen: a panel (group) holding a button covering screen pixels
// (100, 100) to (300, 200), with a sticker image, a child of the card, over its right half.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        SceneObject* canvas = world().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = world().CreateObject("Panel", canvas)->AddComponent<CanvasGroup>();
        button = AddBox("Card", &panel->gameObject(), Vec2(100, 100), Vec2(200, 100))->AddComponent<Button>();
        // Goes through the button's own event, so clicks counts accepted taps and not touches.
        button->clicked().Add(this, [this] { ++clicks; });
        sticker =
            AddBox("Sticker", &button->gameObject(), Vec2(100, 0), Vec2(100, 100))->GetComponent<Image>();
    }
    // With anchors and pivot at zero, a box is placed by its corner, measured from its parent's.
    // The sticker at (100, 0) on a card at (100, 100) thus covers (200, 100) to (300, 200). The
    // screen has the canvas's reference size, so one unit is one pixel.
    SceneObject* AddBox(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* object = world().CreateObject(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.0f);
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        object->AddComponent<Image>();
        return object;
    }
    // The step in between lets the press be handled in a frame of its own before the finger lifts.
    void Tap(const Vec2& down, const Vec2& up) {
        touch.Press(down);
        touch.Step();
        touch.Release(up);
        touch.Step();
    }
    World& world() { return touch.world(); }
    UiPointer& pointer() { return world().GetService<UiPointer>(); }

    test::TouchWorld touch;
    CanvasGroup* panel;
    Button* button;
    Image* sticker;
    int clicks = 0;
};

TEST_F(ButtonTest, TopmostElementTakesThePointer) {
    EXPECT_EQ(pointer().HitAt({150, 150}), &button->gameObject());
    EXPECT_EQ(pointer().HitAt({250, 150}), &sticker->gameObject()) << "drawn later, so on top";
    // The card ends at x = 300, so this point is beside it.
    EXPECT_EQ(pointer().HitAt({350, 150}), nullptr);
    sticker->raycastTarget = false;
    EXPECT_EQ(pointer().HitAt({250, 150}), &button->gameObject()) << "a sticker that takes no taps";
    // The flag on the group takes everything inside it out of the way, the card and the sticker
    // alike.
    panel->blocksRaycasts = false;
    EXPECT_EQ(pointer().HitAt({150, 150}), nullptr);
    EXPECT_FALSE(world().GetService<PointerOverInterface>().IsPointOverInterface({150, 150}));
}

TEST_F(ButtonTest, TapIsDownAndUpOnTheSameButton) {
    struct Case {
        std::string name;
        Vec2 down;
        Vec2 up;
        int clicks;
    };
    // What counts is the button that each end of the tap leads to, not the object hit: the sticker
    // has no Button, so a finger on it counts for the card that holds it.
    const Case cases[] = {
        {"tap", {150, 150}, {160, 140}, 1},
        {"slid off before lifting", {150, 150}, {400, 150}, 0},
        {"landed elsewhere, lifted on it", {400, 150}, {150, 150}, 0},
        {"a child image without a button taps its parent's", {250, 150}, {250, 150}, 1},
        {"down on the face, up on the sticker: the same button", {150, 150}, {250, 150}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one button, so the count starts over each time.
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, SwitchedOffButtonStillBlocksButIgnoresTaps) {
    // Switching off the group switches off the button inside it, though the button's own flag
    // stays on.
    panel->interactable = false;
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 0);
    // The finger still belongs to the interface, so a tap on a switched-off button does not fall
    // through to the game.
    EXPECT_TRUE(world().GetService<PointerOverInterface>().IsPointOverInterface({150, 150}));
    touch.Step();
    EXPECT_EQ(button->gameObject().GetComponent<Image>()->tint, button->disabledColor);
    // The group is switched on again so that only the button's own flag can stop the click.
    panel->interactable = true;
    button->interactable = false;
    button->Click();
    EXPECT_EQ(clicks, 0) << "code cannot tap it either";
}

TEST_F(ButtonTest, PressedLookFollowsTheFinger) {
    Image* face = button->gameObject().GetComponent<Image>();
    touch.Press({150, 150});
    touch.Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(face->tint, button->pressedColor);
    touch.Move({400, 150});
    touch.Step();
    EXPECT_FALSE(button->isPressed()) << "slid off";
    EXPECT_EQ(face->tint, button->normalColor);
    touch.Move({150, 150});
    touch.Step();
    EXPECT_TRUE(button->isPressed()) << "back on";
    // The finger is on the button and pressing it, so a release here would click. A cancelled
    // touch ends the press without one.
    touch.Cancel({150, 150});
    touch.Step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SpriteSwapShowsThePressedSpriteAndPutsTheNormalOneBack) {
    Image* face = button->gameObject().GetComponent<Image>();
    // The normal sprite is set before the first press, as it is the one to be put back.
    face->sprite = "card";
    button->transition = ButtonTransition::SpriteSwap;
    button->pressedSprite = "card-pressed";
    touch.Press({150, 150});
    touch.Step();
    EXPECT_EQ(face->sprite, "card-pressed");
    touch.Release({150, 150});
    touch.Step();
    EXPECT_EQ(face->sprite, "card");
    button->interactable = false;
    touch.Step();
    EXPECT_EQ(face->sprite, "card") << "no disabled sprite: the normal one stays";
    // The one click comes from the release above; neither swapping sprites nor switching off adds
    // another.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, StickLeavesAFingerOnTheInterfaceAlone) {
    auto* stick = world().CreateObject("Stick")->AddComponent<Joystick>();
    stick->joystickType = JoystickType::Floating;
    touch.Press({150, 150});
    touch.Step();
    EXPECT_FALSE(stick->isHeld()) << "the finger is on the card";
    // The finger is lifted first, so that the next press is a new touch, free to go to the stick.
    touch.Release({150, 150});
    touch.Step();
    EXPECT_EQ(clicks, 1);
    // Well outside the card, which ends at (300, 200), so nothing of the interface lies under the
    // finger.
    touch.Press({400, 500});
    touch.Step();
    EXPECT_TRUE(stick->isHeld()) << "a finger on the arena is the stick's";
}

} // namespace
} // namespace engine::testing
