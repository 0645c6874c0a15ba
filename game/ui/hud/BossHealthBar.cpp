/*
 * Looks up the level's first live elite each frame, shows or hides the bar to match, and sets the
 * fill from that enemy's health. The bar is hidden by alpha alone, and _shown remembers the last
 * state so that the title and the trace are handled on a change.
 */
#include "game/ui/hud/BossHealthBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EliteEnemy.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/LevelController.h"

namespace game {

EnemyBase* BossHealthBar::LiveElite() {
    const LevelController* level = LevelController::Instance();
    if (level == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<EnemyBase>& ref : level->enemies) {
        EnemyBase* enemy = ref.get();
        if (enemy != nullptr && enemy->isAlive && enemy->GetComponent<EliteEnemy>() != nullptr) {
            return enemy;
        }
    }
    return nullptr;
}

void BossHealthBar::Start() {
    // Matches _shown, which begins false, so nothing is visible before the first Update.
    if (engine::CanvasGroup* g = group.get()) {
        g->alpha = 0.0f;
    }
}

void BossHealthBar::Update() {
    const EnemyBase* boss = LiveElite();
    SetShown(boss != nullptr, boss);
    if (boss == nullptr) {
        return;
    }
    if (engine::Image* image = fill.get()) {
        // Health 30 of 120 fills 0.25. The max with 1 keeps a zero maxHealth from dividing, and
        // the clamp holds overkill at 0.
        image->fillAmount =
            std::clamp(static_cast<float>(boss->currentHealth) / std::max(boss->maxHealth, 1), 0.0f, 1.0f);
    }
}

void BossHealthBar::SetShown(bool shown, const EnemyBase* boss) {
    if (engine::CanvasGroup* g = group.get()) {
        g->alpha = shown ? 1.0f : 0.0f;
    }
    // Past this point the visibility has just flipped. On hiding, boss is null, so the traced
    // title is empty and the label keeps its text.
    if (shown == _shown) {
        return;
    }
    _shown = shown;
    std::string title;
    if (boss != nullptr) {
        // Needs no null check: LiveElite returns an enemy only if it has an EliteEnemy.
        title = boss->GetComponent<EliteEnemy>()->title;
        if (engine::Text* text = label.get()) {
            text->text = title;
        }
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("bossBar", {{"shown", shown}, {"boss", title}});
    }
}

void BossHealthBar::Describe(engine::TypeBuilder& t) {
    t.Field("group", &BossHealthBar::group);
    t.Field("fill", &BossHealthBar::fill);
    t.Field("label", &BossHealthBar::label);
}

} // namespace game
