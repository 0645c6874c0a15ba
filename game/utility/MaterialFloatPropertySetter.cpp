/*
 * Writes one named float on a renderer's material, at once or through a tween that runs the
 * authored calls when it completes. SetFloat stays silent without a renderer and never triggers
 * onComplete.
 */
#include "game/utility/MaterialFloatPropertySetter.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void MaterialFloatPropertySetter::SetFloat(float value) {
    if (engine::MeshRenderer* target = renderer.get()) {
        target->material()->SetFloat(propertyName, value);
    }
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
    engine::MeshRenderer* target = renderer.get();
    if (target == nullptr) {
        engine::Log::Error("MaterialFloatPropertySetter on \"" + engine::ObjectPath(gameObject()) +
                           "\" has no renderer to animate");
        return;
    }
    // The tween is handed to the world and may finish after this component is gone. The callback
    // therefore holds a Ref and checks it, where a captured this could dangle.
    const engine::Ref<MaterialFloatPropertySetter> self = this;
    engine::tween::MaterialFloat(gameObject().world(), *target->material(), propertyName, toValue, duration)
        .SetEase(ease)
        .OnComplete([self] {
            if (const MaterialFloatPropertySetter* setter = self.get()) {
                // The list is read when the tween completes, so it is the list as it stands then
                // that runs.
                for (const engine::OperationBinding& call : setter->onComplete) {
                    call.Invoke();
                }
            }
        });
}

void MaterialFloatPropertySetter::Describe(engine::TypeBuilder& t) {
    t.Field("propertyName", &MaterialFloatPropertySetter::propertyName);
    t.Field("duration", &MaterialFloatPropertySetter::duration).Unit("s");
    t.Field("ease", &MaterialFloatPropertySetter::ease);
    t.Field("renderer", &MaterialFloatPropertySetter::renderer);
    t.Field("onComplete", &MaterialFloatPropertySetter::onComplete);
    // Registering the two setters as operations is what lets scene bindings call them by name.
    t.Operation("SetFloat", &MaterialFloatPropertySetter::SetFloat);
    t.Operation("SetFloatTween", &MaterialFloatPropertySetter::SetFloatTween);
}

} // namespace game
