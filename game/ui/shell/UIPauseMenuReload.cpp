/*
 * Registers the reload channel and the operation that raises it, if assigned.
 */
#include "game/ui/shell/UIPauseMenuReload.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void UIPauseMenuReload::Describe(engine::TypeBuilder& t) {
    t.Field("reload", &UIPauseMenuReload::reload);
    t.Operation("Reload", &UIPauseMenuReload::Reload);
}

} // namespace game
