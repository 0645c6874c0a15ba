/*
 * Builds small physics scenes for tests and records the contact calls that objects in them
 * receive. Sphere, Box and Capsule each make one named object through Place, add a collider to it,
 * set its dimensions and return the collider, from which a test reaches the object again.
 * ContactRecorder is added to such an object as a component. Its overrides write to the shared
 * test::Journal, and the collision ones also keep a copy of their values, so a test that counts
 * journal entries needs the journal cleared beforehand.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/Probe.h"

namespace physics_test {

// Journals every contact call as "<object>:<call>:<other collider's object>", and keeps the
// values of the collision records it was given.
class ContactRecorder : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Keep("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Keep("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Keep("CollisionExit", c); }

    struct Kept {
        std::string call;
        std::string other;
        engine::Vec3 point;
        engine::Vec3 normal;
        engine::Vec3 relativeVelocity;
    };
    // In call order, so front() is the first collision call received and back() the latest. Names
    // are held as strings, so an entry does not depend on the other object staying alive.
    std::vector<Kept> collisions;

private:
    void Write(const char* call, engine::Collider& other) {
        test::Journal::Write(gameObject().name() + ":" + call + ":" + other.gameObject().name());
    }
    // Journals through Write, then stores the values. c.collider has to be non-null, since its
    // object supplies the name.
    void Keep(const char* call, const engine::Collision& c) {
        Write(call, *c.collider);
        // The braces fill Kept by position, so this order must match the order of its fields.
        collisions.push_back({call, c.collider->gameObject().name(), c.point, c.normal, c.relativeVelocity});
    }
};

// Layer and position are set before the caller adds a collider, so the collider joins an object
// that is already in place.
inline engine::SceneObject* Place(engine::World& world, const std::string& name, const engine::Vec3& at,
                                  int layer, engine::SceneObject* parent) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    object->setLayer(layer);
    object->transform().setPosition(at);
    return object;
}

inline engine::SphereCollider* Sphere(engine::World& world, const std::string& name, const engine::Vec3& at,
                                      float radius, bool trigger = false, int layer = 0,
                                      engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = Place(world, name, at, layer, parent);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->setRadius(radius);
    sphere->isTrigger = trigger;
    return sphere;
}

inline engine::BoxCollider* Box(engine::World& world, const std::string& name, const engine::Vec3& at,
                                const engine::Vec3& size, bool trigger = false, int layer = 0) {
    engine::SceneObject* object = Place(world, name, at, layer, nullptr);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    box->isTrigger = trigger;
    return box;
}

// height is the full length including both caps: radius 0.5 with height 3 reaches 1.5 from the
// centre along the axis. axis is 0 for x, 1 for y and 2 for z.
inline engine::CapsuleCollider* Capsule(engine::World& world, const std::string& name, const engine::Vec3& at,
                                        float radius, float height, int axis, int layer = 0) {
    engine::SceneObject* object = Place(world, name, at, layer, nullptr);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->setRadius(radius);
    capsule->setHeight(height);
    capsule->setDirection(axis);
    return capsule;
}

} // namespace physics_test
