/*
 * Stores its own object in the shared variable on every enable; with several setters on one
 * variable, the last enabled wins.
 */
#include "game/utility/SceneObjectVariableSetter.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void SceneObjectVariableSetter::OnEnable() {
    if (auto* shared = variable.get()) {
        shared->SetValue(&gameObject());
    }
}

void SceneObjectVariableSetter::Describe(engine::TypeBuilder& t) {
    t.Field("variable", &SceneObjectVariableSetter::variable);
}

} // namespace game
