/*
 * Enters the navigation components in the shared TypeRegistry; the strings are the names content
 * refers to, so they must stay in step with it.
 */
#include "engine/nav/NavigationTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterNavigationTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<NavMeshSurface>("NavMeshSurface");
    r.Register<NavMeshObstacle>("NavMeshObstacle");
    r.Register<NavMeshAgent>("NavMeshAgent");
}

} // namespace engine
