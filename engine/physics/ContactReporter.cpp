/*
 * Turns each step's touching colliders into enter, stay and exit calls by comparing them with the
 * sorted pairs of the step before. Report reduces the list to one touch per pair, merges it with
 * `_pairs`, stores the result and only then delivers, because a handler may switch a collider off
 * and so change `_pairs` and queue exits through ColliderLeft. For that reason DeliverOne looks
 * each pair up again, and Deliver ends by draining the exits queued meanwhile.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A handler that keeps switching colliders off and on could feed exits forever.
constexpr int kMaxExitRounds = 8;

bool Involves(const std::tuple<std::uint64_t, std::uint64_t, bool>& key, std::uint64_t serial) {
    return std::get<0>(key) == serial || std::get<1>(key) == serial;
}

Vec3 MovingVelocity(const Rigidbody* body) {
    // A disabled or kinematic body counts as still, just like a missing one.
    return body != nullptr && body->isRunning() && !body->isKinematic() ? body->velocity() : Vec3(0.0f);
}

} // namespace

ContactReporter::Pair ContactReporter::PairOf(const Touch& t) {
    return Pair{KeyOf(t), t.a, t.b, t.bodyA, t.bodyB, false};
}

ContactReporter::Pair* ContactReporter::Find(const Key& key) {
    // The binary search relies on `_pairs` being sorted by key; the pointer returned holds only
    // until `_pairs` next changes.
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

void ContactReporter::Report(std::vector<Touch> touches) {
    // One entry per pair: the deepest point stands for the contact.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        // Within a key the smallest distance comes first, and unique keeps the first: of -0.02 and
        // -0.05, the touch at -0.05 stays.
        return KeyOf(x) != KeyOf(y) ? KeyOf(x) < KeyOf(y) : x.distance < y.distance;
    });
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const Touch& x, const Touch& y) { return KeyOf(x) == KeyOf(y); }),
                  touches.end());

    std::vector<Event> events = std::move(_pendingExits);
    _pendingExits.clear();
    std::vector<Pair> next;
    next.reserve(touches.size());
    std::size_t i = 0;
    std::size_t j = 0;
    // Both lists are sorted by key, so one pass pairs them up. Old (1,2), (1,4) against new (1,2),
    // (2,3) gives stay, exit, enter, in that order.
    while (i < _pairs.size() || j < touches.size()) {
        const bool takeOld = j == touches.size() || (i < _pairs.size() && _pairs[i].key < KeyOf(touches[j]));
        const bool takeNew = i == _pairs.size() || (j < touches.size() && KeyOf(touches[j]) < _pairs[i].key);
        if (takeOld) {
            events.push_back({Phase::Exit, _pairs[i++], {}, {}, {}});
        } else if (takeNew) {
            next.push_back(PairOf(touches[j]));
            events.push_back({Phase::Enter, next.back(), touches[j].point, touches[j].normal,
                              touches[j].relativeVelocity});
            ++j;
        } else {
            // The old pair is carried over, not made anew, so that its `announced` flag survives.
            next.push_back(_pairs[i++]);
            events.push_back(
                {Phase::Stay, next.back(), touches[j].point, touches[j].normal, touches[j].relativeVelocity});
            ++j;
        }
    }
    // Stored before any call goes out: DeliverOne searches the new set, and ColliderLeft must
    // remove pairs from it.
    _pairs = std::move(next);
    Deliver(events);
}

void ContactReporter::ColliderLeft(std::uint64_t serial) {
    std::erase_if(_pairs, [&](const Pair& p) {
        if (!Involves(p.key, serial)) {
            return false;
        }
        if (p.announced) {
            _pendingExits.push_back({Phase::Exit, p, {}, {}, {}});
        }
        return true;
    });
}

void ContactReporter::ColliderGone(std::uint64_t serial) {
    // The exits are taken out before any handler runs, since a handler may queue more while the
    // list is being filtered.
    std::vector<Event> owed;
    std::erase_if(_pendingExits, [&](const Event& e) {
        if (!Involves(e.pair.key, serial)) {
            return false;
        }
        owed.push_back(e);
        return true;
    });
    for (const Event& e : owed) {
        DeliverOne(e);
    }
}

void ContactReporter::Deliver(std::vector<Event>& events) {
    for (const Event& e : events) {
        DeliverOne(e);
    }
    // Handlers of these exits may queue further ones, hence the rounds. What is left after the
    // last round stays queued and opens the next Report.
    for (int round = 0; round < kMaxExitRounds && !_pendingExits.empty(); ++round) {
        std::vector<Event> exits = std::move(_pendingExits);
        _pendingExits.clear();
        for (const Event& e : exits) {
            DeliverOne(e);
        }
    }
}

void ContactReporter::DeliverOne(const Event& event) {
    Collider* a = event.pair.a.get();
    Collider* b = event.pair.b.get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (event.phase != Phase::Exit) {
        Pair* live = Find(event.pair.key);
        if (live == nullptr) {
            return; // a collider left before its turn
        }
        // Set before the calls: if a handler switches the collider off during this very enter,
        // ColliderLeft sees the flag and queues the matching exit.
        live->announced = true;
    }
    // Both sides hear a call once it has begun, so that each side's enters and exits pair up.
    CallSide(*a, event.pair.bodyA.get(), *b, event.pair.bodyB.get(), event, 1.0f);
    CallSide(*b, event.pair.bodyB.get(), *a, event.pair.bodyA.get(), event, -1.0f);
}

void ContactReporter::CallSide(Collider& self, Rigidbody* body, Collider& other, Rigidbody* otherBody,
                               const Event& event, float sign) {
    // An exit has no touch to take a velocity from, so it reads the bodies now. Otherwise the
    // stored value is a's view: (3, 0, 0) for a becomes (-3, 0, 0) for b.
    const Vec3 relativeVelocity = event.phase == Phase::Exit
                                      ? MovingVelocity(body) - MovingVelocity(otherBody)
                                      : event.relativeVelocity * sign;
    SceneObject& own = self.gameObject();
    CallObject(own, other, otherBody, event, sign, relativeVelocity);
    // A body on the collider's own object was reached by the call above; without this test it
    // would hear everything twice.
    if (body != nullptr && &body->gameObject() != &own) {
        CallObject(body->gameObject(), other, otherBody, event, sign, relativeVelocity);
    }
}

void ContactReporter::CallObject(SceneObject& object, Collider& other, Rigidbody* otherBody,
                                 const Event& event, float sign, const Vec3& relativeVelocity) {
    if (object.isBeingDestroyed()) {
        return;
    }
    Collision contact;
    contact.collider = &other;
    contact.rigidbody = otherBody;
    contact.point = event.point;
    contact.normal = event.normal * sign;
    contact.relativeVelocity = relativeVelocity;
    const bool trigger = std::get<2>(event.pair.key);
    // Index loop over the count at the start: handlers may add components, which wait for the next call.
    const auto& components = object.components();
    const std::size_t count = components.size();
    // The second bound covers a list that shrinks during the calls.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        // Asked again for each component, since the handler before it may have disabled this one
        // or begun destroying the object.
        if (!c->isRunning() || object.isBeingDestroyed()) {
            continue;
        }
        switch (event.phase) {
        case Phase::Enter:
            trigger ? c->OnTriggerEnter(other) : c->OnCollisionEnter(contact);
            break;
        case Phase::Stay:
            trigger ? c->OnTriggerStay(other) : c->OnCollisionStay(contact);
            break;
        case Phase::Exit:
            trigger ? c->OnTriggerExit(other) : c->OnCollisionExit(contact);
            break;
        }
    }
}

} // namespace engine
