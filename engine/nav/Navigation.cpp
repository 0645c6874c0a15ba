/*
 * Answers navigation queries by forwarding them to the mesh of the current world. CurrentMesh
 * looks that mesh up anew on every call, so nothing here holds on to one that a later build
 * replaces.
 */
#include "engine/nav/Navigation.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

namespace {
// The world, its navigation service and the mesh can each be absent; all three cases come back as
// null, and each query then supplies its own fallback.
const NavMesh* CurrentMesh() {
    World* world = World::Current();
    const NavigationWorld* navigation = world != nullptr ? world->FindService<NavigationWorld>() : nullptr;
    return navigation != nullptr ? navigation->navMesh() : nullptr;
}
} // namespace

NavRaycastResult Navigation::Raycast(const Vec3& from, const Vec3& to) {
    const NavMesh* mesh = CurrentMesh();
    return mesh != nullptr ? mesh->Raycast(from, to) : NavRaycastResult{true, from};
}

std::optional<Vec3> Navigation::SamplePosition(const Vec3& point, float maxDistance) {
    const NavMesh* mesh = CurrentMesh();
    return mesh != nullptr ? mesh->SamplePosition(point, maxDistance) : std::nullopt;
}

bool Navigation::IsOnMesh(const Vec3& point) {
    const NavMesh* mesh = CurrentMesh();
    return mesh != nullptr && mesh->IsOnMesh(point);
}

bool Navigation::AreConnected(const Vec3& from, const Vec3& to) {
    const NavMesh* mesh = CurrentMesh();
    return mesh != nullptr && mesh->AreConnected(from, to);
}

} // namespace engine
