/*
 * Enters the HUD, choice panel and card art classes in the shared type registry, each under a
 * string equal to its class name. Content refers to a class by that string, so RegisterUiTypes has
 * to run before anything that names one of these types is loaded. A new UI class needs its own
 * line here, and a renamed string has to be changed in the content too.
 */
#include "game/ui/UiTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/ui/art/CardArt.h"
#include "game/ui/hud/BossHealthBar.h"
#include "game/ui/hud/ChoiceHeading.h"
#include "game/ui/hud/HitDirectionUI.h"
#include "game/ui/hud/LevelBarUI.h"
#include "game/ui/hud/PlayerInfoUI.h"
#include "game/ui/hud/PowerChoicePanel.h"
#include "game/ui/hud/PowerLoader.h"
#include "game/ui/hud/WaveHUD.h"
#include "game/ui/hud/WorldHealthBar.h"

namespace game {

void RegisterUiTypes() {
    engine::TypeRegistry::Instance().Register<LevelBarUI>("LevelBarUI");
    engine::TypeRegistry::Instance().Register<PlayerInfoUI>("PlayerInfoUI");
    engine::TypeRegistry::Instance().Register<WorldHealthBar>("WorldHealthBar");
    engine::TypeRegistry::Instance().Register<PowerLoader>("PowerLoader");
    engine::TypeRegistry::Instance().Register<PowerChoicePanel>("PowerChoicePanel");
    engine::TypeRegistry::Instance().Register<CardArt>("CardArt");
    engine::TypeRegistry::Instance().Register<WaveHUD>("WaveHUD");
    engine::TypeRegistry::Instance().Register<HitDirectionUI>("HitDirectionUI");
    engine::TypeRegistry::Instance().Register<BossHealthBar>("BossHealthBar");
    engine::TypeRegistry::Instance().Register<ChoiceHeading>("ChoiceHeading");
}

} // namespace game
