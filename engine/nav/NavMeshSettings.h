#pragma once

namespace engine {

// How a navigation mesh is built and how many agents its crowd takes. Voxel values are derived from
// the world-unit values here: radius and height round up to whole cells, climb rounds down.
struct NavMeshSettings {
    // Walkable area keeps this far from walls and from the floor's edges.
    // [Units: wu] [Limit: >= 0]
    float agentRadius = 0.5f;

    // Clearance needed above the floor for a place to count as walkable.
    // [Units: wu] [Limit: >= 3 * cellHeight]
    float agentHeight = 2.0f;

    // Tallest step an agent walks up or down.
    // [Units: wu] [Limit: >= 0]
    float agentMaxClimb = 0.4f;

    // Steepest floor that still counts as walkable.
    // [Units: degrees] [Limit: 0 <= value < 90]
    float agentMaxSlope = 45.0f;

    // Width and depth of one voxel. Smaller follows obstacles more closely but costs build time.
    // [Units: wu] [Limit: > 0]
    float cellSize = 0.2f;

    // Height of one voxel.
    // [Units: wu] [Limit: > 0]
    float cellHeight = 0.2f;

    // Agents the crowd can hold at once; adding one more fails.
    // [Limit: >= 1]
    int maxAgents = 512;

    // Agents that steer around each other in the crowd: those nearest their destinations. The others
    // follow a flow field and keep apart by plain separation, at a small part of the cost.
    // [Limit: >= 1]
    int avoidingAgents = 96;

    // Largest agent radius the crowd plans for; it sizes the crowd's neighbour grid.
    // [Units: wu] [Limit: > 0]
    float maxAgentRadius = 1.0f;
};

} // namespace engine
