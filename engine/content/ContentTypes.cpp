/*
 * Puts ChannelListener into the type registry under its name and has TimeSettings add its settings
 * sections.
 */
#include "engine/content/ContentTypes.h"

#include "engine/content/ChannelListener.h"
#include "engine/content/TimeSettings.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterContentTypes() {
    TypeRegistry::Instance().Register<ChannelListener>("ChannelListener");
    TimeSettings::Register();
}

} // namespace engine
