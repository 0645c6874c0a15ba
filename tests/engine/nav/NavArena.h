#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

#include "tests/support/TestWorld.h"

namespace test {

// A level built the way content builds one: the whole tree first, then creation over it. A 20 x 20
// floor around the origin and a wall 1 thick and 2 high from x = 5 to 6, z = -5 to 5. Its walkable edge
// lies at x = 4.4 (agent radius 0.5 rounded up to whole cells of 0.2).
class NavArena {
public:
    static constexpr float WallEdge = 4.4f;

    explicit NavArena(TestWorld& tw) : _tw(tw) {
        root = tw->CreateStaged("Arena");
        surface = root->AddComponent<engine::NavMeshSurface>();
        engine::SceneObject* wall = tw->CreateStaged("Wall", root);
        wall->transform().setLocalPosition({5.5f, 1.0f, 0.0f});
        wall->AddComponent<engine::NavMeshObstacle>()->size = {1.0f, 2.0f, 10.0f};
    }

    // An agent object under the level, placed before creation runs.
    engine::NavMeshAgent* AddAgent(const engine::Vec3& position, const char* name = "Agent") {
        engine::SceneObject* object = _tw->CreateStaged(name, root);
        object->transform().setLocalPosition(position);
        return object->AddComponent<engine::NavMeshAgent>();
    }

    void Activate() { _tw->Activate(*root); }

    engine::SceneObject* root = nullptr;
    engine::NavMeshSurface* surface = nullptr;

private:
    TestWorld& _tw;
};

} // namespace test
