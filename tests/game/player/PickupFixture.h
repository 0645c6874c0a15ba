#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/AimForceSource.h"
#include "game/player/BasePickup.h"
#include "game/player/HealthPickup.h"
#include "game/player/MagnetPickup.h"
#include "game/player/PickupTrigger.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/XpPickup.h"

#include "tests/game/core/CoreFixture.h"

namespace game::testing {

constexpr int kPlayerLayer = 3;
constexpr int kPickupLayer = 9;

// Stands in for the player controller: advances its timers while alive, as the controller does
// while alive and Playing, and offers the pull the aim arrow reads.
class TestPlayer : public PickupTrigger, public AimForceSource {
public:
    using PickupTrigger::pickupCollider;
    using PickupTrigger::pickupRange;

    float force = 0.0f;
    float maxSlingForce = 3.0f;
    int heals = 0;

    void Update() override {
        if (isAlive) {
            UpdateAllTimers();
        }
    }
    void OnHeal() override { ++heals; }
    float Force() const override { return force; }
    float MaxSlingForce() const override { return maxSlingForce; }
};

// Pickups with their authored fields opened for the tests.
template <class P> class Open : public P {
public:
    using BasePickup::destroyOnPickup;
    using BasePickup::isPlayerOnly;
    using BasePickup::velocity;
};

class TestHealthPickup : public Open<HealthPickup> {
public:
    using HealthPickup::healAmount;
    using HealthPickup::healPercentage;
};

using TestXpPickup = Open<XpPickup>;
using TestMagnetPickup = Open<MagnetPickup>;

// The CoreFixture world with a player-shaped trigger owner and pickups that meet it through real
// trigger contacts, the physics stepping at its fixed 0.02 s inside 60 fps frames.
class PickupFixture : public CoreFixture {
protected:
    PickupFixture() {
        PlayerLevelSystem::OnEnemyKilled.Add(this, [this](int amount) { xpRaised.push_back(amount); });
        engine::Trace::SetSink([this](const std::string& event, const nlohmann::json& fields) {
            if (event == "pickup") {
                traced.push_back(fields);
            }
        });
    }
    ~PickupFixture() override {
        PlayerLevelSystem::OnEnemyKilled.Remove(this);
        engine::Trace::SetSink(nullptr);
    }

    // A player tagged "Player" with a pickup sphere of `range`, and a solid body of radius 0.5
    // when asked for.
    TestPlayer* MakePlayer(engine::Vec3 at = engine::Vec3(0.0f), float range = 3.0f, bool body = false,
                           const std::string& tag = "Player") {
        engine::SceneObject* object = world().CreateStaged("Player");
        object->setTag(tag);
        object->setLayer(kPlayerLayer);
        object->transform().setPosition(at);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->setRadius(range);
        auto* player = object->AddComponent<TestPlayer>();
        player->maxHealth = 100;
        player->pickupCollider = sphere;
        player->pickupRange = range;
        if (body) {
            auto* capsule = object->AddComponent<engine::CapsuleCollider>();
            player->collider = capsule;
        }
        world().Activate(*object);
        return player;
    }

    // A pickup with a trigger ball of radius 0.5; `configure` sets its authored values.
    template <class P, class F = void (*)(P&)>
    P* MakePickup(
        engine::Vec3 at, F configure = [](P&) {}) {
        engine::SceneObject* object = world().CreateStaged("Pickup");
        object->setLayer(kPickupLayer);
        object->transform().setPosition(at);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->setRadius(0.5f);
        P* pickup = object->AddComponent<P>();
        configure(*pickup);
        world().Activate(*object);
        return pickup;
    }

    // Frames until `done` holds, at most `limit`; the count of frames stepped.
    template <class F> int StepUntil(F done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    static float Distance(const engine::Component& a, const engine::Component& b) {
        return glm::distance(a.transform().position(), b.transform().position());
    }

    std::vector<int> xpRaised;
    std::vector<nlohmann::json> traced;
};

} // namespace game::testing
