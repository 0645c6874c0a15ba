/*
 * Keeps a Bullet world in line with the scene's colliders and rigid bodies, steps it, and answers
 * queries on it. Each registered component has a binding, found through its slot; a solid collider
 * under a dynamic body is carried as a child of that body, and the others get Bullet objects of
 * their own. Place and Unplace only mark a carrying body stale, and FlushRebuilds later builds it
 * once however many children changed. A step syncs from the scene, simulates, writes back and
 * reports contacts; a query syncs first if transforms or registrations changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BodyBinding.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Shapes that meet count as touching; Bullet also keeps points that are a little apart.
constexpr btScalar kTouchDistance = 0.0f;

// Uses the velocity remembered before the step, because by the time contacts are reported the
// solver has already changed the current one. A collider without a body counts as at rest.
Vec3 VelocityOf(const ColliderBinding& binding) {
    return binding.attached != nullptr ? binding.attached->velocityBeforeStep() : Vec3(0.0f);
}

// Removes without shifting the rest: the last entry moves into the gap. With four entries,
// removing slot 1 puts the former slot 3 there, so the caller must correct the slot stored in the
// moved component.
template <class T> void SwapRemove(std::vector<std::unique_ptr<T>>& list, std::int32_t slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
    }
    list.pop_back();
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _bullet(std::make_unique<BulletWorld>()),
      _contacts(std::make_unique<ContactReporter>()) {
    _bullet->dynamics().setGravity(ToBullet(_gravity));
    // Bound to this object's address, so the destructor has to take the same handler off again.
    _world.OnPhysicsStep().Add(this, &PhysicsWorld::Step);
}

PhysicsWorld::~PhysicsWorld() {
    _world.OnPhysicsStep().Remove(this, &PhysicsWorld::Step);
    // Normally nothing is left: services outlive the objects. Bullet must let go of what is.
    btDiscreteDynamicsWorld& dynamics = _bullet->dynamics();
    for (auto& body : _bodies) {
        body->Tear(dynamics);
    }
    for (auto& binding : _colliders) {
        binding->RemoveStandalone(dynamics);
    }
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    _gravity = gravity;
    _bullet->dynamics().setGravity(ToBullet(gravity));
}

// An equal matrix is skipped because a refresh takes the standalone objects out of Bullet and
// rebuilds the bodies.
void PhysicsWorld::setCollisionMatrix(const CollisionMatrix& matrix) {
    if (matrix != _matrix) {
        _matrix = matrix;
        RefreshFilters();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    CollisionMatrix matrix = _matrix;
    matrix.SetIgnore(a, b, ignore);
    setCollisionMatrix(matrix);
}

std::size_t PhysicsWorld::touchingCount() const {
    return _contacts->touchingCount();
}

// --- registration ---------------------------------------------------------------------------

ColliderBinding& PhysicsWorld::BindingOf(const Collider& collider) const {
    // Valid only while the collider is registered here: the slot is -1 otherwise, so callers check
    // _physics first.
    return *_colliders[static_cast<std::size_t>(collider._slot)];
}

BodyBinding& PhysicsWorld::BindingOf(const Rigidbody& body) const {
    return *_bodies[static_cast<std::size_t>(body._slot)];
}

void PhysicsWorld::Add(Collider& collider) {
    // A collider without a shape stays unregistered, and its null _physics makes later calls such
    // as Reshape pass it by.
    if (collider._physics != nullptr || !collider.shape().has_value()) {
        return;
    }
    // Given once and kept through Remove, so a collider that is registered again keeps its place
    // in the query order. Zero means none was given yet.
    if (collider._serial == 0) {
        collider._serial = _nextSerial++;
    }
    collider._physics = this;
    collider._slot = static_cast<std::int32_t>(_colliders.size());
    // Bindings are held by pointer so that their addresses survive growth and swaps of the list;
    // bodies keep raw pointers to them in children.
    _colliders.push_back(std::make_unique<ColliderBinding>(collider, collider._serial));
    Place(*_colliders.back());
    FlushRebuilds();
    // Registering need not change Transform::Revision(), so the flag makes the next query sync
    // anyway.
    _synced = false;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._physics != this) {
        return;
    }
    _contacts->ColliderLeft(collider._serial);
    Unplace(BindingOf(collider));
    // The carrying body must be rebuilt without this child before SwapRemove destroys the binding.
    FlushRebuilds();
    const std::int32_t slot = collider._slot;
    SwapRemove(_colliders, slot);
    // Corrects the slot of the entry that filled the gap. If the removed one was last, slot equals
    // the new size and there is nothing to correct.
    if (static_cast<std::size_t>(slot) < _colliders.size()) {
        _colliders[static_cast<std::size_t>(slot)]->collider()._slot = slot;
    }
    collider._physics = nullptr;
    collider._slot = -1;
}

// Also serves a collider that is no longer registered: Remove then does nothing, but the reporter
// is still told that the serial is gone.
void PhysicsWorld::Forget(Collider& collider) {
    Remove(collider);
    if (collider._serial != 0) {
        _contacts->ColliderGone(collider._serial);
    }
}

void PhysicsWorld::Reshape(Collider& collider) {
    if (collider._physics != this) {
        return;
    }
    // Taken out and put back: the new shape, and for a carried collider its body, are made anew.
    ColliderBinding& binding = BindingOf(collider);
    Unplace(binding);
    Place(binding);
    FlushRebuilds();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._physics != nullptr) {
        return;
    }
    // Set before the colliders are reattached, because FindBody accepts only bodies whose _physics
    // is this world.
    body._physics = this;
    body._slot = static_cast<std::int32_t>(_bodies.size());
    _bodies.push_back(std::make_unique<BodyBinding>(body));
    // Marked even if no collider joins it, so that the body is built by the flush below.
    MarkStale(*_bodies.back());
    // Colliders at or below it that have no closer body are now carried or grouped by it.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (collider->_physics == this) {
            Reattach(BindingOf(*collider));
        }
    }
    FlushRebuilds();
    _synced = false;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._physics != this) {
        return;
    }
    BodyBinding& binding = BindingOf(body);
    // Collected first, since Unplace clears the attached pointer this search relies on.
    const std::vector<ColliderBinding*> affected = CollidersOf(binding);
    for (ColliderBinding* collider : affected) {
        Unplace(*collider);
    }
    // Unplacing carried children has just marked this body stale; left in the list, its pointer
    // would dangle at the next flush.
    std::erase(_staleBodies, &binding);
    binding.Tear(_bullet->dynamics());
    const std::int32_t slot = body._slot;
    SwapRemove(_bodies, slot);
    if (static_cast<std::size_t>(slot) < _bodies.size()) {
        _bodies[static_cast<std::size_t>(slot)]->rigidbody()._slot = slot;
    }
    // Cleared before the colliders are placed again, so that FindBody passes this body over and
    // finds the next one up, or none.
    body._physics = nullptr;
    body._slot = -1;
    for (ColliderBinding* collider : affected) {
        Place(*collider);
    }
    FlushRebuilds();
}

void PhysicsWorld::Reconfigure(Rigidbody& body) {
    if (body._physics != this) {
        return;
    }
    BodyBinding& binding = BindingOf(body);
    if (binding.dynamic() != binding.user.dynamic) {
        // Kinematic switched: solid colliders move between the compound and objects of their own.
        const std::vector<ColliderBinding*> affected = CollidersOf(binding);
        for (ColliderBinding* collider : affected) {
            Unplace(*collider);
        }
        for (ColliderBinding* collider : affected) {
            Place(*collider);
        }
        // Needed for a body with no solid colliders, where no Place or Unplace call has marked it.
        MarkStale(binding);
    } else {
        binding.ApplySettings(_bullet->dynamics());
    }
    FlushRebuilds();
}

void PhysicsWorld::PushVelocity(Rigidbody& body) {
    if (body._physics == this) {
        BindingOf(body).PushVelocity();
    }
}

void PhysicsWorld::AddForce(Rigidbody& body, const Vec3& force, ForceMode mode) {
    if (body._physics == this) {
        BindingOf(body).AddForce(force, mode);
    }
}

// --- placement ------------------------------------------------------------------------------

BodyBinding* PhysicsWorld::FindBody(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody not
    // registered here is passed over and the search goes on to the parents.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->_physics == this) {
                return &BindingOf(*body);
            }
        }
    }
    return nullptr;
}

// Walks the full list because a body's children hold only the carried colliders; triggers and
// those on kinematic bodies are attached without being listed there.
std::vector<ColliderBinding*> PhysicsWorld::CollidersOf(const BodyBinding& body) const {
    std::vector<ColliderBinding*> found;
    for (const auto& binding : _colliders) {
        if (binding->attached == &body) {
            found.push_back(binding.get());
        }
    }
    return found;
}

// Expects a binding that is not placed, either new or just taken out by Unplace. The caller must
// run FlushRebuilds afterwards, since a carried collider reaches Bullet only when its body is
// built.
void PhysicsWorld::Place(ColliderBinding& binding) {
    Collider& collider = binding.collider();
    const ColliderShape geometry = collider.shape().value_or(ColliderShape{});
    const ColliderBinding::Placement now = binding.Observe(geometry.center);
    // The flag, layer and chain are kept as they were at placement; Sync compares them with the
    // live values to decide whether to place again.
    binding.trigger = collider.isTrigger;
    binding.layer = collider.gameObject().layer();
    binding.chain = now.chain;
    if (!binding.ShapeMatches(geometry, now.scale)) {
        // The old shape is kept until the flush, because a body not yet rebuilt may still refer to
        // it.
        _retiredShapes.push_back(binding.RebuildShape(geometry, now.scale));
    }
    binding.attached = FindBody(collider);
    // Colliders of one body share the body's id as their key; without a body, those on the same
    // scene object share that object's id.
    binding.user.groupKey =
        binding.attached != nullptr ? binding.attached->rigidbody().id() : collider.gameObject().id();
    binding.user.trigger = binding.trigger;
    // Triggers never join a body, and a kinematic body carries nothing, so both cases get
    // standalone objects.
    if (binding.attached != nullptr && binding.attached->dynamic() && !binding.trigger) {
        binding.carried = true;
        binding.attached->children.push_back(&binding);
        MarkStale(*binding.attached);
    } else {
        binding.carried = false;
        binding.AddStandalone(_bullet->dynamics(), _matrix, now);
    }
}

// A carried collider leaves only the children list here; its body's Bullet shape keeps it until
// FlushRebuilds, so the binding must not be destroyed before that.
void PhysicsWorld::Unplace(ColliderBinding& binding) {
    if (binding.carried) {
        std::erase(binding.attached->children, &binding);
        MarkStale(*binding.attached);
        binding.carried = false;
        binding.childIndex = -1;
    } else {
        binding.RemoveStandalone(_bullet->dynamics());
    }
    binding.attached = nullptr;
}

// Places again only if the body or the carried state would differ, which spares colliders that
// already have a closer body a needless rebuild.
void PhysicsWorld::Reattach(ColliderBinding& binding) {
    BodyBinding* body = FindBody(binding.collider());
    const bool carried = body != nullptr && body->dynamic() && !binding.collider().isTrigger;
    if (body != binding.attached || carried != binding.carried) {
        Unplace(binding);
        Place(binding);
    }
}

void PhysicsWorld::MarkStale(BodyBinding& body) {
    // The flag keeps a body from being listed twice, so several changed children cost one rebuild.
    if (!body.stale) {
        body.stale = true;
        _staleBodies.push_back(&body);
    }
}

void PhysicsWorld::FlushRebuilds() {
    btDiscreteDynamicsWorld& dynamics = _bullet->dynamics();
    for (BodyBinding* body : _staleBodies) {
        body->Build(dynamics, _matrix);
    }
    _staleBodies.clear();
    // Only after the builds, when the bodies have let go of the old shapes.
    _retiredShapes.clear();
}

void PhysicsWorld::RefreshFilters() {
    // Bullet pairs objects when they enter the broadphase: re-entering applies the new layers.
    btDiscreteDynamicsWorld& dynamics = _bullet->dynamics();
    for (auto& binding : _colliders) {
        // Carried colliders have no object of their own; they get the new matrix through their
        // bodies, which are all rebuilt below.
        if (!binding->carried) {
            binding->RemoveStandalone(dynamics);
            binding->AddStandalone(dynamics, _matrix, binding->Observe());
        }
    }
    for (auto& body : _bodies) {
        MarkStale(*body);
    }
    FlushRebuilds();
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::Sync(bool forStep) {
    // Order matters: bodies follow their transforms first, then colliders are moved or placed
    // again, then stale bodies are rebuilt, and only then does FollowChildren run, on the finished
    // bodies.
    btDiscreteDynamicsWorld& dynamics = _bullet->dynamics();
    if (forStep) {
        for (auto& body : _bodies) {
            // A body not built yet is left out, as there is no earlier layer to compare with.
            if (body->built() && body->rigidbody().gameObject().layer() != body->layer) {
                MarkStale(*body);
            }
        }
        FlushRebuilds();
    }
    for (auto& body : _bodies) {
        body->FollowTransform(dynamics);
    }
    // Re-placing never adds or removes bindings, so the walk is safe.
    for (auto& owned : _colliders) {
        ColliderBinding& binding = *owned;
        const ColliderBinding::Placement now = binding.Observe();
        // A changed chain may mean another body, and a changed scale needs another shape; a mere
        // move is handled below without placing again.
        bool replace = now.chain != binding.chain || !binding.ScaleMatches(now.scale);
        // Queries read layers and trigger flags from the components, so only steps need them here.
        if (forStep && !replace) {
            const Collider& collider = binding.collider();
            replace = collider.isTrigger != binding.trigger ||
                      (!binding.carried && collider.gameObject().layer() != binding.layer);
        }
        if (replace) {
            Unplace(binding);
            Place(binding);
        } else if (!binding.carried) {
            binding.MoveStandalone(dynamics, now);
        }
    }
    FlushRebuilds();
    for (auto& body : _bodies) {
        body->FollowChildren(dynamics);
    }
    // Read at the end, so that the revision stands for the state just copied and SyncIfStale can
    // skip work until it moves on.
    _syncedRevision = Transform::Revision();
    _synced = true;
}

void PhysicsWorld::SyncIfStale() {
    if (!_synced || _syncedRevision != Transform::Revision()) {
        Sync(false);
    }
}

void PhysicsWorld::Step(float seconds) {
    Sync(true);
    for (auto& body : _bodies) {
        // Must come before the simulation, since VelocityOf reads this value when contacts are
        // reported.
        body->RememberVelocity();
    }
    // With zero substeps Bullet makes one step of exactly the given length and carries no leftover
    // time to the next call.
    _bullet->dynamics().stepSimulation(seconds, 0, seconds);
    // Bodies are written back before contacts are reported, so whatever the reporter sets off runs
    // after that.
    WriteBack();
    ReportContacts();
}

void PhysicsWorld::WriteBack() {
    for (auto& body : _bodies) {
        body->WriteBack();
    }
}

void PhysicsWorld::ReportContacts() {
    std::vector<ContactReporter::Touch> touches;
    btDispatcher& dispatcher = *_bullet->dynamics().getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // Looks for the deepest point that really touches. Distances 0.01, -0.02 and -0.05 give
        // index 2: the first is a gap and is skipped, then each smaller value takes over. It stays
        // -1 if none touches.
        int deepest = -1;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btScalar distance = manifold.getContactPoint(j).getDistance();
            if (distance <= kTouchDistance &&
                (deepest < 0 || distance < manifold.getContactPoint(deepest).getDistance())) {
                deepest = j;
            }
        }
        if (deepest < 0) {
            continue;
        }
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        // The point's index names the child within a compound, which leads from the shared body
        // back to the single collider.
        ColliderBinding* a = BulletWorld::ColliderOf(manifold.getBody0(), point.m_index0);
        ColliderBinding* b = BulletWorld::ColliderOf(manifold.getBody1(), point.m_index1);
        if (a == nullptr || b == nullptr || a == b) {
            continue;
        }
        Vec3 normal = FromBullet(point.m_normalWorldOnB); // from b toward a
        // Puts the lower serial first, so that a pair has the same key whichever way round Bullet
        // holds it. For serials 7 and 3 the two are swapped and the normal is turned, so it still
        // points from touch.b toward touch.a.
        if (a->serial() > b->serial()) {
            std::swap(a, b);
            normal = -normal;
        }
        ContactReporter::Touch touch;
        touch.first = a->serial();
        touch.second = b->serial();
        touch.a = &a->collider();
        touch.b = &b->collider();
        touch.bodyA = a->attached != nullptr ? &a->attached->rigidbody() : nullptr;
        touch.bodyB = b->attached != nullptr ? &b->attached->rigidbody() : nullptr;
        // Uses the flags stored at placement, which are the ones this step was simulated with.
        touch.trigger = a->trigger || b->trigger;
        // Shapes that sink into each other have a point on each surface; the middle of the two
        // favours neither.
        touch.point =
            0.5f * (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB()));
        touch.normal = normal;
        touch.relativeVelocity = VelocityOf(*a) - VelocityOf(*b);
        touch.distance = point.getDistance();
        touches.push_back(touch);
    }
    // Called even with an empty list, so the reporter also hears of a step in which nothing
    // touches.
    _contacts->Report(std::move(touches));
}

// --- queries --------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                                   bool includeTriggers) {
    // Written as a negation so that NaN is refused along with negative radii.
    if (!(radius >= 0.0f)) {
        return {};
    }
    SyncIfStale();
    std::vector<ColliderBinding*> found =
        PhysicsQuery(_bullet->dynamics(), layerMask, includeTriggers).OverlapSphere(center, radius);
    // Sorting by serial gives registration order and also puts repeats side by side, which unique
    // needs: serials 5, 2, 5 become 2, 5, 5 and then 2, 5.
    std::sort(found.begin(), found.end(),
              [](const ColliderBinding* x, const ColliderBinding* y) { return x->serial() < y->serial(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (ColliderBinding* binding : found) {
        colliders.push_back(&binding->collider());
    }
    return colliders;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, includeTriggers, true);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask layerMask, bool includeTriggers) {
    return CastRay(origin, direction, maxDistance, layerMask, includeTriggers, false);
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              LayerMask layerMask, bool includeTriggers, bool nearestOnly) {
    const float length = glm::length(direction);
    // The negated tests also refuse NaN. A direction too short to normalize is turned away before
    // the division below.
    if (!(length > math::kLengthEpsilon) || !(maxDistance > 0.0f)) {
        return {};
    }
    SyncIfStale();
    const Vec3 unit = direction / length;
    // Turns the default infinite distance into a finite one, so the ray's end point can be
    // computed.
    const float reach = std::min(maxDistance, MaxRayDistance);
    std::vector<PhysicsQuery::RayHit> raw = PhysicsQuery(_bullet->dynamics(), layerMask, includeTriggers)
                                                .Ray(origin, origin + unit * reach, nearestOnly);
    // Equal fractions fall back to the serial, so the order does not depend on how Bullet walks
    // its objects.
    std::sort(raw.begin(), raw.end(), [](const PhysicsQuery::RayHit& x, const PhysicsQuery::RayHit& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.binding->serial() < y.binding->serial();
    });
    // The nearest-only cast may still return ties and farther hits that were found early, so the
    // list is cut after sorting.
    if (nearestOnly && raw.size() > 1) {
        raw.resize(1);
    }
    std::vector<RaycastHit> hits;
    hits.reserve(raw.size());
    for (const PhysicsQuery::RayHit& r : raw) {
        // Fractions run along the clamped ray, not the requested distance: 0.25 of a reach of 20
        // is 5 units from the origin. The direction's own length plays no part.
        const float distance = r.fraction * reach;
        hits.push_back({&r.binding->collider(), origin + unit * distance, r.normal, distance});
    }
    return hits;
}

} // namespace engine
