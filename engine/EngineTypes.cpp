#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentTypes.h"
#include "engine/effects/EffectTypes.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/InterfaceTypes.h"

namespace engine {

// Each module registers its own types; this is the one place that knows them all.
void RegisterEngineTypes() {
    // Once: a later call (a run started on a thread) finds the registries filled and changes nothing.
    static const bool registered = [] {
        RegisterAssetTypes();
        RegisterContentTypes();
        RegisterAnimationTypes();
        RegisterEffectTypes();
        RegisterAudioTypes();
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        RegisterRenderTypes();
        RegisterInterfaceTypes();
        return true;
    }();
    (void)registered;
}

} // namespace engine
