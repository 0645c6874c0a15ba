#include "engine/physics/BulletWorld.h"

#include "engine/physics/BodyBinding.h"
#include "engine/physics/BulletUserData.h"

namespace engine {

namespace {

// Sleeping objects pair too: only bodies are awake, and a trigger must still meet a collider that
// is moved by its transform. Everything else was settled in the broadphase.
class AlwaysDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override { return a != b; }
};

// Layers first (group = the object's layer bit, mask = the layers it meets), then: colliders of
// one body never meet, and two solid colliders meet only when a dynamic body carries one of them.
// The last rule keeps level geometry that overlaps other geometry from costing anything.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const BulletUserData* a =
            BulletWorld::UserDataOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const BulletUserData* b =
            BulletWorld::UserDataOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (a == nullptr || b == nullptr) {
            return true;
        }
        if (a->empty || b->empty || a->groupKey == b->groupKey) {
            return false;
        }
        return a->trigger || b->trigger || a->dynamic || b->dynamic;
    }
};

} // namespace

BulletWorld::BulletWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<AlwaysDispatcher>(_configuration.get())),
      _pairFilter(std::make_unique<PairFilter>()), _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get())) {
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
    // Bounds are refreshed by the physics world when something moves, not for every object each step.
    _dynamics->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

const BulletUserData* BulletWorld::UserDataOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<const BulletUserData*>(object->getUserPointer()) : nullptr;
}

ColliderBinding* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const BulletUserData* user = UserDataOf(object);
    if (user == nullptr) {
        return nullptr;
    }
    if (user->collider != nullptr) {
        return user->collider;
    }
    if (user->body != nullptr && childIndex >= 0 &&
        static_cast<std::size_t>(childIndex) < user->body->children.size()) {
        return user->body->children[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

} // namespace engine
