/*
 * Ties each interface component class to its content name in the shared type registry.
 */
#include "engine/ui/InterfaceTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewportFrame.h"

namespace engine {

void RegisterInterfaceTypes() {
    // The strings are what content refers to, so they must stay as they are even if a class is
    // renamed. A new interface component needs its own line here.
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Joystick>("Joystick");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Button>("Button");
    r.Register<StackLayout>("StackLayout");
    r.Register<ViewportFrame>("ViewportFrame");
}

} // namespace engine
