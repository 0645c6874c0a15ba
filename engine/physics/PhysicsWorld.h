#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;

namespace engine {

class BodyBinding;
class BulletWorld;
class Collider;
class ColliderBinding;
class ContactReporter;
class Rigidbody;

// The physics of one world: a Bullet world holding the enabled colliders and rigidbodies of the
// world's active objects, advanced on each fixed step of the frame. A step:
//   1. placements go to Bullet: colliders and kinematic bodies follow their transforms, dynamic
//      bodies whose transforms were set from outside are teleported;
//   2. Bullet advances by exactly one fixed step (no substeps);
//   3. dynamic bodies write their placements and velocities back;
//   4. contacts are reported (see ContactReporter) for the placements of step 1.
// Queries bring Bullet up to date first when anything moved since, so they see objects created or
// moved earlier in the same frame.
//
// Game code reaches it through the Physics facade, or world.GetService<PhysicsWorld>().
class PhysicsWorld : public WorldService {
public:
    // Rays longer than this are cut to it.
    static constexpr float MaxRayDistance = 10000.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // [Units: m/s²] (0, -9.81, 0) until set.
    const Vec3& gravity() const { return _gravity; }
    void setGravity(const Vec3& gravity);

    const CollisionMatrix& collisionMatrix() const { return _matrix; }
    void setCollisionMatrix(const CollisionMatrix& matrix);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // See Physics for the queries' rules and orders.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask = AllLayers,
                                         bool includeTriggers = true);
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = MaxRayDistance, LayerMask layerMask = AllLayers,
                                      bool includeTriggers = true);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = MaxRayDistance, LayerMask layerMask = AllLayers,
                                       bool includeTriggers = true);

    // Registered colliders and touching pairs, for tests and the debug view.
    std::size_t colliderCount() const { return _colliders.size(); }
    std::size_t touchingCount() const;

    // Engine side: colliders and rigidbodies register themselves while enabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider is about to be freed.
    void Forget(Collider& collider);
    void Reshape(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Reconfigure(Rigidbody& body);
    void PushVelocity(Rigidbody& body);
    void AddForce(Rigidbody& body, const Vec3& force, ForceMode mode);

private:
    void Step(float seconds);
    // Placements to Bullet; a step's sync also takes up changed layers and trigger flags.
    void Sync(bool forStep);
    void SyncIfStale();
    void WriteBack();
    void ReportContacts();
    std::vector<RaycastHit> CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    LayerMask layerMask, bool includeTriggers, bool nearestOnly);

    ColliderBinding& BindingOf(const Collider& collider) const;
    BodyBinding& BindingOf(const Rigidbody& body) const;
    BodyBinding* FindBody(const Collider& collider) const;
    std::vector<ColliderBinding*> CollidersOf(const BodyBinding& body) const;
    void Place(ColliderBinding& binding);
    void Unplace(ColliderBinding& binding);
    void Reattach(ColliderBinding& binding);
    void MarkStale(BodyBinding& body);
    void FlushRebuilds();
    void RefreshFilters();

    World& _world;
    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    CollisionMatrix _matrix;
    std::unique_ptr<BulletWorld> _bullet;
    std::unique_ptr<ContactReporter> _contacts;
    std::vector<std::unique_ptr<ColliderBinding>> _colliders; // at Collider::_slot
    std::vector<std::unique_ptr<BodyBinding>> _bodies;        // at Rigidbody::_slot
    std::vector<BodyBinding*> _staleBodies;
    // Replaced shapes that a compound may still point at until its rebuild.
    std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;
    std::uint64_t _nextSerial = 1;
    std::uint64_t _syncedRevision = 0;
    bool _synced = false;
};

} // namespace engine
