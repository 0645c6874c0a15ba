#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class FieldTier;
class TypeBuilder;

// Walks its object over the navigation mesh as one agent of the crowd. While enabled it is in the
// crowd; it places itself on the mesh where its object stands, and from then on its position drives the
// object's. An object moved by other code (a knock-back, a teleport) takes its agent along: the agent
// is put back on the mesh there and keeps its destination. In a big crowd only the agents nearest their
// destinations steer around each other; the rest walk a shared flow field and keep apart by plain
// separation (see FieldTier), with the same outside behaviour.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;   // turning toward the velocity, with updateRotation
    float stoppingDistance = 0.0f; // halts this far along the path from the end
    float radius = 0.5f;
    float height = 2.0f;
    AvoidanceQuality avoidanceQuality = AvoidanceQuality::High;
    bool updateRotation = true;

    // Run time: holds the agent (braking at `acceleration`) and keeps its destination for later.
    bool isStopped = false;

    // Sends the agent toward `target`, brought onto the mesh. False, changing nothing, while the agent is
    // disabled or off the mesh, or when no mesh lies near `target`. A target where the agent stands
    // stops it at once; a stopped agent stays where it stopped (the crowd steers around it and does
    // not push it) until it is given somewhere else to go or other code moves it.
    bool SetDestination(const Vec3& target);
    // The last destination accepted, as it was given; the object's position when there is none.
    Vec3 destination() const;
    // Puts the agent at the mesh point nearest `position` at once, standing, without a destination.
    // False, changing nothing, while disabled or when no mesh point is near.
    bool Warp(const Vec3& position);
    bool isOnNavMesh() const;
    // Along the path to its end (see NavAgentState); 0 without a destination or off the mesh.
    float remainingDistance() const;
    Vec3 velocity() const;

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;

    // Engine side, called by NavigationWorld.
    void JoinCrowd(NavMesh& mesh);
    void LeaveCrowd(NavMesh& mesh);
    void BeforeCrowdUpdate(NavMesh& mesh);
    void AfterCrowdUpdate(NavMesh& mesh, float dt);
    // Walking the flow field rather than steering in the crowd.
    bool onField() const { return _field != nullptr; }

private:
    friend class FieldTier;

    NavAgentParams WantedParams() const;
    // (Re)enters the crowd at `position`, resuming the destination if there is one.
    void Place(NavMesh& mesh, const Vec3& position);
    void TurnToward(const Vec3& velocity, float dt);
    void Arrive(NavMesh& mesh, const Vec3& at);

    // The navigation world's current mesh while this agent is registered with it; the world calls
    // LeaveCrowd before that mesh goes.
    NavMesh* _mesh = nullptr;
    int _crowdIndex = -1;
    Vec3 _destination{0.0f};
    bool _hasDestination = false;
    // Halted within stoppingDistance; a new destination or a move by other code walks it again.
    bool _arrived = false;
    // Where a halted agent stays.
    Vec3 _heldAt{0.0f};
    // Where this agent last put its object: any other position means someone else moved it.
    Vec3 _placedAt{0.0f};
    NavAgentParams _applied;
    // On the field: the tier that moves it, its own velocity and walking distance left.
    FieldTier* _field = nullptr;
    Vec3 _fieldVelocity{0.0f};
    float _fieldRemaining = 0.0f;
    bool _fieldOnMesh = false;
};

} // namespace engine
