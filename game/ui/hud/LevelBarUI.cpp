/*
 * Polls the current player's level system each frame and redraws the bar while the shown XP is
 * still gliding or the level or requirement has changed. lastXp is the glide's starting value and
 * elapsed its clock; both are reset when the glide settles or another player appears.
 */
#include "game/ui/hud/LevelBarUI.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/ui/hud/Glide.h"

namespace game {

void LevelBarUI::Update() {
    UpdateXpBar();
}

void LevelBarUI::UpdateXpBar() {
    PlayerController* player = PlayerController::Instance();
    const PlayerLevelSystem* levels = player != nullptr ? player->LevelSystem() : nullptr;
    if (levels == nullptr) {
        return;
    }
    if (_shownPlayer.get() != player) {
        _shownPlayer = player;
        lastXp = 0;
        elapsed = 0.0f;
        // No real level equals INT_MIN, so the labels are redrawn for the new player even if the
        // XP is 0 and no glide is due.
        _shownLevel = INT_MIN;
    }
    const int currentXp = levels->currentXp;
    const bool figuresChanged = levels->currentLevel != _shownLevel || levels->xpToLevelUp != _shownNeeded;
    // Settled: leave the labels as they are.
    if (lastXp == currentXp && !figuresChanged) {
        return;
    }
    _shownLevel = levels->currentLevel;
    _shownNeeded = levels->xpToLevelUp;
    elapsed += engine::Time::deltaTime();
    // Halfway from 0 to 20 this is 10; against a requirement of 40 the fill is 0.25 and the label
    // reads 10/40.
    const float shown = GlideValue(lastXp, currentXp, elapsed, time, speed);
    const int needed = levels->xpToLevelUp;
    if (engine::Image* fill = xpFillImage.get()) {
        fill->fillAmount = needed != 0 ? shown / static_cast<float>(needed) : 0.0f;
    }
    if (engine::Text* label = currentXpText.get()) {
        label->text = std::to_string(GlideLabelValue(shown)) + "/" + std::to_string(needed);
    }
    if (engine::Text* label = levelText.get()) {
        label->text = "Level \n " + std::to_string(levels->currentLevel);
    }
    // Moving lastXp onto the target is what lets the early return above take effect on later
    // frames.
    if (std::abs(shown - static_cast<float>(currentXp)) < kGlideSettleDistance) {
        lastXp = currentXp;
        elapsed = 0.0f;
    }
}

void LevelBarUI::Describe(engine::TypeBuilder& t) {
    t.Field("levelText", &LevelBarUI::levelText);
    t.Field("currentXpText", &LevelBarUI::currentXpText);
    t.Field("xpFillImage", &LevelBarUI::xpFillImage);
    t.Field("speed", &LevelBarUI::speed).AtLeast(0); // a factor of the glide's pace
}

} // namespace game
