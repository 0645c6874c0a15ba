#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// Which pairs of colliders touch from one fixed step to the next, and the enter, stay and exit
// calls that follow. It works from a buffer filled after the step, never from inside Bullet.
//
// Order of one step's calls: first the exits of colliders that left the world since the last step
// (in the order they left), then every pair that touches now or touched at the last step, by the
// serial of its first collider, then of its second: its enter, stay or exit. A pair whose contact
// changes between trigger and solid ends and starts again. Each call goes to the first collider's
// side, then the second's; a side is every running component of the collider's object, then of its
// rigidbody's object when that is another one. Components of objects being destroyed hear nothing.
//
// Game code may switch colliders off during the calls: the pairs of such a collider that were
// announced end with an exit once the calls in progress are done; pairs not yet announced are
// dropped quietly.
class ContactReporter {
public:
    // One touching pair as gathered after a step.
    struct Touch {
        std::uint64_t first = 0; // serial of `a`, lower than `second`
        std::uint64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody* bodyA = nullptr;
        Rigidbody* bodyB = nullptr;
        bool trigger = false;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};           // from b toward a
        Vec3 relativeVelocity{0.0f}; // a's body minus b's, as they met (before the step's solve)
        float distance = 0.0f;
    };

    // Replaces the touching set with this step's and makes the calls.
    void Report(std::vector<Touch> touches);
    // The collider left the world: its pairs end.
    void ColliderLeft(std::uint64_t serial);
    // The collider is about to be freed: the exits it still owes are called now.
    void ColliderGone(std::uint64_t serial);

    std::size_t touchingCount() const { return _pairs.size(); }

private:
    enum class Phase { Enter, Stay, Exit };

    using Key = std::tuple<std::uint64_t, std::uint64_t, bool>;

    struct Pair {
        Key key;
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        bool announced = false;
    };

    struct Event {
        Phase phase;
        Pair pair;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
        Vec3 relativeVelocity{0.0f}; // exits read the bodies' velocities when called
    };

    static Key KeyOf(const Touch& t) { return {t.first, t.second, t.trigger}; }
    static Pair PairOf(const Touch& t);
    Pair* Find(const Key& key);
    void Deliver(std::vector<Event>& events);
    void DeliverOne(const Event& event);
    void CallSide(Collider& self, Rigidbody* body, Collider& other, Rigidbody* otherBody, const Event& event,
                  float sign);
    void CallObject(SceneObject& object, Collider& other, Rigidbody* otherBody, const Event& event,
                    float sign, const Vec3& relativeVelocity);

    std::vector<Pair> _pairs; // sorted by key
    std::vector<Event> _pendingExits;
};

} // namespace engine
