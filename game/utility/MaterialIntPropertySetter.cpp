/*
 * Passes an integer from a bound scene call to the renderer's material under propertyName; the
 * renderer is looked up on each call, and a null one makes the call do nothing.
 */
#include "game/utility/MaterialIntPropertySetter.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MaterialIntPropertySetter::SetInt(int value) {
    if (engine::MeshRenderer* target = renderer.get()) {
        target->material()->SetInt(propertyName, value);
    }
}

void MaterialIntPropertySetter::Describe(engine::TypeBuilder& t) {
    t.Field("propertyName", &MaterialIntPropertySetter::propertyName);
    t.Field("renderer", &MaterialIntPropertySetter::renderer);
    t.Operation("SetInt", &MaterialIntPropertySetter::SetInt);
}

} // namespace game
