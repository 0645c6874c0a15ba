/*
 * Runs sphere overlaps and ray casts through Bullet and turns its results into collider bindings.
 * Bullet first asks needsCollision, which goes to Candidate and drops whole objects; a hit on what
 * remains comes to addSingleResult, which finds the collider behind it and asks Accepts, because
 * one object may carry several colliders. The callbacks gather hits in the order Bullet finds them
 * and leave sorting to the caller. They hold references to the query and, for overlaps, the probe,
 * so both must outlive the test.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletUserData.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBinding.h"

namespace engine {

namespace {

// Ties within this fraction still reach the callback, so that the nearest hit is chosen by serial.
constexpr float kTieSlack = 1e-6f;

// Stands in for Bullet's own group and mask test, which is why the collision matrix has no say in
// queries.
bool Candidate(const PhysicsQuery& query, const btBroadphaseProxy* proxy) {
    const BulletUserData* user =
        BulletWorld::UserDataOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (user == nullptr) {
        return false;
    }
    if (user->collider != nullptr) {
        return query.Accepts(*user->collider);
    }
    return user->body != nullptr && !user->empty; // its children are checked one by one
}

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsQuery& query, const btCollisionObject& probe)
        : _query(query), _probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Candidate(_query, proxy); }

    btScalar addSingleResult(btManifoldPoint& /*point*/, const btCollisionObjectWrapper* a, int /*partA*/,
                             int /*indexA*/, const btCollisionObjectWrapper* b, int /*partB*/,
                             int /*indexB*/) override {
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &_probe ? b : a;
        ColliderBinding* binding = BulletWorld::ColliderOf(other->getCollisionObject(), other->m_index);
        if (binding != nullptr && _query.Accepts(*binding)) {
            found.push_back(binding);
        }
        return 0.0f;
    }

    std::vector<ColliderBinding*> found;

private:
    const PhysicsQuery& _query;
    const btCollisionObject& _probe;
};

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const PhysicsQuery& query, bool nearestOnly) : _query(query), _nearestOnly(nearestOnly) {
        // Bullet's default ray test against convex shapes is off by up to its margins.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Candidate(_query, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex; without shape info, -1
        // goes to ColliderOf.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* binding = BulletWorld::ColliderOf(result.m_collisionObject, child);
        if (binding == nullptr || !_query.Accepts(*binding)) {
            // Handing back the unchanged limit lets the ray go on past a refused collider, which
            // would otherwise hide those behind it.
            return m_closestHitFraction;
        }
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) {
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        }
        hits.push_back(
            {binding, static_cast<float>(result.m_hitFraction), glm::normalize(FromBullet(normal))});
        m_collisionObject = result.m_collisionObject;
        if (_nearestOnly) {
            // Shortens the ray for later tests: after a hit at 0.25 the limit is 0.250001, so an
            // equal hit still arrives while clearly farther ones are cut. Farther hits recorded
            // before a nearer one stay in the list.
            m_closestHitFraction = std::min<btScalar>(m_closestHitFraction, result.m_hitFraction + kTieSlack);
        }
        return m_closestHitFraction;
    }

    std::vector<PhysicsQuery::RayHit> hits;

private:
    const PhysicsQuery& _query;
    bool _nearestOnly;
};

} // namespace

bool PhysicsQuery::Accepts(const ColliderBinding& binding) const {
    const Collider& collider = binding.collider();
    // A layer outside 0 to 31 gives an empty LayerBit, so such a collider matches no mask, not
    // even AllLayers.
    return (LayerBit(collider.gameObject().layer()) & _mask) != 0 &&
           (_includeTriggers || !collider.isTrigger);
}

std::vector<ColliderBinding*> PhysicsQuery::OverlapSphere(const Vec3& center, float radius) const {
    // A radius of 0 becomes a tiny sphere, so a single point can be queried the same way.
    btSphereShape sphere(std::max(radius, math::kLengthEpsilon));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBullet(center, math::Identity()));
    OverlapCallback callback(*this, probe);
    _world.contactTest(&probe, callback);
    return std::move(callback.found);
}

std::vector<PhysicsQuery::RayHit> PhysicsQuery::Ray(const Vec3& from, const Vec3& to,
                                                    bool nearestOnly) const {
    RayCallback callback(*this, nearestOnly);
    _world.rayTest(ToBullet(from), ToBullet(to), callback);
    return std::move(callback.hits);
}

} // namespace engine
