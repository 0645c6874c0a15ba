/*
 * Makes the shared data assets known to content: an event channel, a variable and a constant for
 * seven value types, a channel without a value, and two lists.
 */
#include "engine/assets/AssetTypes.h"

#include <string>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedList.h"
#include "engine/assets/SharedVariable.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {
// The prefix completes each content name: "Int" gives "IntEvent", "IntVariable" and "IntConstant".
// It must be unique for each value type, or names would collide.
template <class T> void RegisterValueAssets(TypeRegistry& r, const std::string& prefix) {
    r.Register<EventChannel<T>>(prefix + "Event");
    r.Register<SharedVariable<T>>(prefix + "Variable");
    r.Register<SharedConstant<T>>(prefix + "Constant");
}
} // namespace

void RegisterAssetTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<EventChannel<>>("EventChannel");
    RegisterValueAssets<int>(r, "Int");
    RegisterValueAssets<float>(r, "Float");
    RegisterValueAssets<bool>(r, "Bool");
    RegisterValueAssets<std::string>(r, "String");
    RegisterValueAssets<Vec2>(r, "Vec2");
    RegisterValueAssets<Vec3>(r, "Vec3");
    RegisterValueAssets<Ref<SceneObject>>(r, "SceneObject");
    r.Register<SharedList<Ref<SceneObject>>>("SceneObjectList");
    r.Register<SharedList<int>>("IntList");
}

} // namespace engine
