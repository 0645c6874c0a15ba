/*
 * Does the registry work behind the ComponentUtilities templates, so that they need no registry
 * include of their own.
 */
#include "game/utility/ComponentUtilities.h"

#include <memory>

#include "engine/registry/TypeRegistry.h"

namespace game {

bool ComponentUtilities::CopyFields(engine::Component& target, const engine::Component& source) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Only registration is checked here; GetCopyOf compares the two types before it calls.
    if (registry.Of(source) == nullptr) {
        return false;
    }
    registry.CopyFields(source, target, engine::CloneMap{});
    return true;
}

engine::Component* ComponentUtilities::AddSameType(engine::SceneObject& object,
                                                   const engine::Component& like) {
    std::uint8_t callbacks = 0;
    std::unique_ptr<engine::Component> made =
        engine::TypeRegistry::Instance().NewComponentLike(like, callbacks);
    // Ownership moves to the object, and the caller gets a plain pointer.
    return made != nullptr ? object.Attach(std::move(made), callbacks) : nullptr;
}

} // namespace game
