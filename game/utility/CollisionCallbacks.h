#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "engine/registry/FieldCodec.h"
#include "engine/registry/OperationBinding.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Scene wiring on the contacts of this object's solid colliders: each call gets the contact
// record (valid during the call only). A bound operation may also take no argument.
class CollisionCallbacks : public engine::Component {
public:
    engine::OperationBinding onCollisionEnter;
    engine::OperationBinding onCollisionStay;
    engine::OperationBinding onCollisionExit;

    void OnCollisionEnter(const engine::Collision& contact) override { onCollisionEnter.Invoke(&contact); }
    void OnCollisionStay(const engine::Collision& contact) override { onCollisionStay.Invoke(&contact); }
    void OnCollisionExit(const engine::Collision& contact) override { onCollisionExit.Invoke(&contact); }

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game

// Contacts come from the physics world; content can bind operations that take one but never
// author one.
template <> struct engine::FieldCodec<engine::Collision> {
    static std::string TypeName() { return "contact"; }
    static void Load(Collision&, const nlohmann::json&, FieldLoader& loader) {
        loader.Fail("a contact is passed by the physics world and cannot be authored");
    }
    static void Copy(const Collision& src, Collision& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const Collision&) { return nullptr; }
};
