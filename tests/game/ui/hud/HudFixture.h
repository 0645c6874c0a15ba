/*
 * Builds a small HUD in code and leaves pointers to its parts for the tests. Both widgets are
 * created staged under one canvas, wired field by field, and activated together as the last
 * constructor step. The builders layer on each other: the two widget builders create their rects,
 * fills and labels through AddRect, AddFill and AddLabel. Tests then change the inherited player,
 * movement and level state, step frames and read the parts.
 */
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/LevelBarUI.h"
#include "game/ui/hud/PlayerInfoUI.h"

#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

// The player of PlayerFixture (its start grant of XP stopped) with a canvas holding an XP bar and a
// player element: a 200-wide dash bar whose notch parent stretches over it, and a health fill.
// The player element sits in a follow space one unit of which spans the whole canvas.
class HudFixture : public PlayerFixture {
protected:
    HudFixture() {
        // A routine still granting XP while frames are stepped would shift the exact fills and
        // labels the tests expect.
        levels->StopAllRoutines();
        canvas = world().CreateStaged("HUD");
        canvas->AddComponent<engine::Canvas>();
        BuildLevelBar();
        BuildPlayerInfo();
        // Stays last: by now both builders have assigned every reference their component holds.
        world().Activate(*canvas);
    }

    // The size is a sizeDelta, so it is the real size only while both anchors coincide. With
    // stretched anchors it is added to the parent's extent, which is why stretching callers pass
    // zero.
    engine::RectTransform* AddRect(const std::string& name, engine::SceneObject* parent,
                                   const engine::Vec2& size) {
        engine::SceneObject* object = world().CreateStaged(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        return rect;
    }

    // Anchors from 0 to 1 with a zero sizeDelta make the image cover its parent exactly, whatever
    // the parent's size.
    engine::Image* AddFill(const std::string& name, engine::SceneObject* parent) {
        engine::RectTransform* rect = AddRect(name, parent, engine::Vec2(0.0f));
        rect->anchorMin = engine::Vec2(0.0f);
        rect->anchorMax = engine::Vec2(1.0f);
        auto* image = rect->gameObject().AddComponent<engine::Image>();
        image->fillMethod = engine::FillMethod::Horizontal;
        return image;
    }

    engine::Text* AddLabel(const std::string& name, engine::SceneObject* parent, const std::string& text) {
        auto* label =
            AddRect(name, parent, engine::Vec2(100.0f, 40.0f))->gameObject().AddComponent<engine::Text>();
        label->text = text;
        return label;
    }

    // The label texts "Level" and "" act as authored values; a test checks that they survive until
    // the XP first changes.
    void BuildLevelBar() {
        engine::SceneObject* bar = &AddRect("Level Bar", canvas, engine::Vec2(400.0f, 40.0f))->gameObject();
        xpFill = AddFill("Xp Fill", bar);
        levelText = AddLabel("Level Label", bar, "Level");
        xpText = AddLabel("Xp Label", bar, "");
        levelBar = bar->AddComponent<LevelBarUI>();
        levelBar->levelText = levelText;
        levelBar->currentXpText = xpText;
        levelBar->xpFillImage = xpFill;
    }

    void BuildPlayerInfo() {
        followSpace = AddRect("Follow Space", canvas, engine::Vec2(1.0f));
        // Anchors and pivot at the bottom left, with the scale below, turn positions into canvas
        // fractions: x 0.5 lands at 0.5 * 540 = 270.
        followSpace->anchorMin = followSpace->anchorMax = followSpace->pivot = engine::Vec2(0.0f);
        followSpace->transform().setLocalScale(engine::Vec3(540.0f, 960.0f, 1.0f));
        element = AddRect("Player Info", &followSpace->gameObject(), engine::Vec2(200.0f, 30.0f));
        element->anchorMin = element->anchorMax = engine::Vec2(0.0f);
        // Cancels the follow space's scale, so a width of 200 stays 200 * 540 / 540 = 200 pixels.
        element->transform().setLocalScale(engine::Vec3(1.0f / 540.0f, 1.0f / 960.0f, 1.0f));
        engine::SceneObject* dashBar =
            &AddRect("Dash Bar", &element->gameObject(), engine::Vec2(200.0f, 12.0f))->gameObject();
        // Creation order is drawing order here: the filling image lies under the fill, the notches
        // over both.
        dashFilling = AddFill("Dash Filling", dashBar);
        dashFill = AddFill("Dash Fill", dashBar);
        notchParent = AddRect("Notches", dashBar, engine::Vec2(0.0f));
        notchParent->anchorMin = engine::Vec2(0.0f);
        notchParent->anchorMax = engine::Vec2(1.0f);
        healthFill = AddFill("Health Fill", &element->gameObject());

        engine::SceneObject* notch = world().CreateTemplate("Notch");
        auto* notchRect = notch->AddComponent<engine::RectTransform>();
        // Anchored to the middle of the left edge, so a notch's x counts from the bar's start and
        // y 0 is its centre line.
        notchRect->anchorMin = notchRect->anchorMax = engine::Vec2(0.0f, 0.5f);
        notchRect->sizeDelta = engine::Vec2(3.0f, 12.0f);
        // Scaled on purpose: every notch must come out at scale 1.
        notch->transform().setLocalScale(engine::Vec3(2.0f, 2.0f, 2.0f));
        notch->AddComponent<engine::Image>();

        info = element->gameObject().AddComponent<PlayerInfoUI>();
        info->rectTransform = element;
        info->dashFillingImage = dashFilling;
        info->dashFillImage = dashFill;
        info->dashBarNotchTemplate = notchRect;
        info->notchParent = notchParent;
        info->healthFillImage = healthFill;
    }

    engine::SceneObject* canvas = nullptr;
    LevelBarUI* levelBar = nullptr;
    engine::Image* xpFill = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* xpText = nullptr;
    engine::RectTransform* followSpace = nullptr;
    engine::RectTransform* element = nullptr;
    engine::RectTransform* notchParent = nullptr;
    engine::Image* dashFilling = nullptr;
    engine::Image* dashFill = nullptr;
    engine::Image* healthFill = nullptr;
    PlayerInfoUI* info = nullptr;
};

} // namespace game::testing
