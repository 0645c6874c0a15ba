#include "game/ui/shell/ShellTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/ui/shell/AudioBehaviour.h"
#include "game/ui/shell/EventRaiser.h"
#include "game/ui/shell/GameEventRelay.h"
#include "game/ui/shell/SoundSet.h"
#include "game/ui/shell/VibrationBehaviour.h"

namespace game {

void RegisterShellTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<SoundSet>("SoundSet");
    r.Register<Velora_Managers_SoundSetEvent>("Velora_Managers_SoundSetEvent");
    r.Register<AudioBehaviour>("AudioBehaviour");
    r.Register<VibrationBehaviour>("VibrationBehaviour");
    r.Register<GameEventRelay>("GameEventRelay");
    r.Register<EventRaiser>("EventRaiser");
}

} // namespace game
