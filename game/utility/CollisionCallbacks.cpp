/*
 * Registers the three contact bindings and checks, when the data is validated, that each bound
 * operation can be called with a contact. The same type is what the component's handlers pass to
 * Invoke.
 */
#include "game/utility/CollisionCallbacks.h"

#include <typeindex>

#include "engine/registry/TypeBuilder.h"

namespace game {

void CollisionCallbacks::Describe(engine::TypeBuilder& t) {
    t.Field("onCollisionEnter", &CollisionCallbacks::onCollisionEnter);
    t.Field("onCollisionStay", &CollisionCallbacks::onCollisionStay);
    t.Field("onCollisionExit", &CollisionCallbacks::onCollisionExit);
    t.Validate([](engine::Object& self, engine::FieldLoader& loader) {
        const auto& callbacks = static_cast<const CollisionCallbacks&>(self);
        const std::pair<const engine::OperationBinding*, const char*> calls[] = {
            {&callbacks.onCollisionEnter, "onCollisionEnter"},
            {&callbacks.onCollisionStay, "onCollisionStay"},
            {&callbacks.onCollisionExit, "onCollisionExit"}};
        for (const auto& [call, field] : calls) {
            // A binding with null info is passed over, so a moment may be left unwired.
            if (call->info != nullptr && !call->AcceptsPayload(typeid(engine::Collision))) {
                // Must be in scope when Fail runs, so that the error is tied to the field at
                // fault.
                engine::FieldPath path(loader, field);
                loader.Fail("operation \"" + call->operation + "\" takes neither a contact nor nothing");
            }
        }
    });
}

} // namespace game
