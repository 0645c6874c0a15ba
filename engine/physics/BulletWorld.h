#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {

class ColliderBinding;
struct BulletUserData;

// The Bullet objects of one physics world, made together and freed in the reverse order, which is
// the order Bullet needs. Internal to engine/physics.
//
// Two rules differ from Bullet's defaults. Pairs are chosen in the broadphase only: the layers,
// the same-body rule and "solid needs a dynamic body" are all decided there (see PairFilter). And
// objects without a dynamic body sleep, so that Bullet never refreshes their bounds on its own:
// the physics world does it when they move, and the dispatcher ignores sleep when pairing.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *_dynamics; }
    const btDiscreteDynamicsWorld& dynamics() const { return *_dynamics; }

    static const BulletUserData* UserDataOf(const btCollisionObject* object);
    // The collider a Bullet object stands for; `childIndex` picks it in a body's compound.
    static ColliderBinding* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
};

} // namespace engine
