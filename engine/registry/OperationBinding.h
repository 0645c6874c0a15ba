#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/registry/FieldCodec.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

// An authored call of a named operation on a component: what a channel listener or a button
// invokes. Content form:
//   {"object": "GameManager", "component": "GameManager", "operation": "OnLevelLoaded"}
// with an optional "argument" for operations that take one.
struct OperationBinding {
    Ref<Component> target;
    std::string operation;
    const OperationInfo* info = nullptr;
    std::shared_ptr<void> argument;

    // Calls the operation. An operation with an argument takes the authored one, else `payload`.
    // A target that has been destroyed is skipped.
    void Invoke(const void* payload = nullptr) const;

    // Whether the operation can be called with a payload of `payloadType` (void: none).
    bool AcceptsPayload(std::type_index payloadType) const;
};

template <> struct FieldCodec<OperationBinding> {
    static std::string TypeName() { return "operation binding"; }
    static void Load(OperationBinding& out, const nlohmann::json& v, FieldLoader& loader);
    static void Copy(const OperationBinding& src, OperationBinding& dst, const CloneMap& map);
    static nlohmann::json Save(const OperationBinding& v);
};

} // namespace engine
