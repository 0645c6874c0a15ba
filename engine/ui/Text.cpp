/*
 * Describes a label's fields for the type registry, with the codec include supplying how
 * `alignment` is loaded, copied and saved.
 */
#include "engine/ui/Text.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/TextAlignmentCodec.h"

namespace engine {

void Text::Describe(TypeBuilder& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize).Above(0).AtMost(1000).Unit("px");
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
}

} // namespace engine
