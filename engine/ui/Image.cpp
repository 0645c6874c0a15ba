/*
 * Hands an image's authored fields to the type builder; `tint` has no entry, since buttons
 * overwrite it while running.
 */
#include "engine/ui/Image.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void Image::Describe(TypeBuilder& t) {
    t.Field("color", &Image::color);
    t.Field("fillAmount", &Image::fillAmount).InRange(0, 1);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("sprite", &Image::sprite);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Field("material", &Image::material);
}

} // namespace engine
