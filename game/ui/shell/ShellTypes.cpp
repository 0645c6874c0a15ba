/*
 * Enters the shell's components, assets and one event channel type into the engine's type
 * registry, each under a string name. It holds no state of its own: one function makes all the
 * entries on the shared registry instance.
 */
#include "game/ui/shell/ShellTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/services/PlovoInit.h"
#include "game/services/VL_AnalyticsLoader.h"
#include "game/ui/shell/AudioBehaviour.h"
#include "game/ui/shell/ButtonPressedDisplacement.h"
#include "game/ui/shell/EndPanelBehaviour.h"
#include "game/ui/shell/EndPanelFigures.h"
#include "game/ui/shell/EventRaiser.h"
#include "game/ui/shell/FadeManager.h"
#include "game/ui/shell/FadeManagerBehaviour.h"
#include "game/ui/shell/GameEventRelay.h"
#include "game/ui/shell/PauseBehaviour.h"
#include "game/ui/shell/PauseMangerBehaviour.h"
#include "game/ui/shell/PauseOnFocusLoss.h"
#include "game/ui/shell/PowerFiredRelay.h"
#include "game/ui/shell/SoundSet.h"
#include "game/ui/shell/StoredSwitch.h"
#include "game/ui/shell/SwitchStateLabel.h"
#include "game/ui/shell/ToggleButtonBehaviour.h"
#include "game/ui/shell/TutorialManager.h"
#include "game/ui/shell/TutorialType.h"
#include "game/ui/shell/UIPanel.h"
#include "game/ui/shell/UIPauseMenuReload.h"
#include "game/ui/shell/UpdateLabelBehaviour.h"
#include "game/ui/shell/VibrationBehaviour.h"

namespace game {

// Nothing here discovers types by itself: a new shell type needs its header included above and its
// own line below.
void RegisterShellTypes() {
    // Bound by reference so the entries land in the shared registry and not in a copy.
    auto& r = engine::TypeRegistry::Instance();
    // The string is separate from the C++ name. Renaming a class leaves its registered name as it
    // was until the string is edited too.
    r.Register<SoundSet>("SoundSet");
    // This name is an alias of EventChannel<Ref<SoundSet>>, so the line registers that template
    // instance. Another alias with the same payload would be the same C++ type, not a new one.
    r.Register<Velora_Managers_SoundSetEvent>("Velora_Managers_SoundSetEvent");
    r.Register<AudioBehaviour>("AudioBehaviour");
    r.Register<EndPanelFigures>("EndPanelFigures");
    r.Register<VibrationBehaviour>("VibrationBehaviour");
    r.Register<GameEventRelay>("GameEventRelay");
    r.Register<PowerFiredRelay>("PowerFiredRelay");
    r.Register<EventRaiser>("EventRaiser");
    r.Register<TutorialType>("TutorialType");
    r.Register<TutorialManager>("TutorialManager");
    r.Register<EndPanelBehaviour>("EndPanelBehaviour");
    r.Register<PauseMangerBehaviour>("PauseMangerBehaviour");
    r.Register<ToggleButtonBehaviour>("ToggleButtonBehaviour");
    r.Register<SwitchStateLabel>("SwitchStateLabel");
    r.Register<StoredSwitch>("StoredSwitch");
    r.Register<UpdateLabelBehaviour>("UpdateLabelBehaviour");
    r.Register<ButtonPressedDisplacement>("ButtonPressedDisplacement");
    r.Register<UIPauseMenuReload>("UIPauseMenuReload");
    r.Register<PauseBehaviour>("PauseBehaviour");
    r.Register<PauseOnFocusLoss>("PauseOnFocusLoss");
    r.Register<UIPanel>("UIPanel");
    r.Register<FadeManager>("FadeManager");
    r.Register<FadeManagerBehaviour>("FadeManagerBehaviour");
    // The last two types come from game/services, not from the shell's own folder, but are
    // registered along with it.
    r.Register<PlovoInit>("PlovoInit");
    r.Register<VL_AnalyticsLoader>("VL_AnalyticsLoader");
}

} // namespace game
