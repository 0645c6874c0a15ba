/*
 * Registers the note's text as a field so that scene data can hold it.
 */
#include "game/utility/DevCommentary.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void DevCommentary::Describe(engine::TypeBuilder& t) {
    t.Field("commentaryText", &DevCommentary::commentaryText);
}

} // namespace game
