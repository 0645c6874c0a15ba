/*
 * Turns an authored call into a live one: Load resolves the object, then the component on it, then
 * the operation in that component's registered type, each step needing the one before. Invoke
 * later runs the operation through the stored info, and Copy redirects the target when a tree is
 * cloned. Arguments travel as untyped pointers, so whoever passes a payload must first have its
 * type checked with AcceptsPayload.
 */
#include "engine/registry/OperationBinding.h"

#include "engine/registry/ComponentSelector.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void OperationBinding::Invoke(const void* payload) const {
    Component* component = target.get();
    if (component == nullptr || info == nullptr) {
        return;
    }
    // An authored argument wins over the payload. An operation that needs a value and has neither
    // is not called.
    if (info->argType == typeid(void)) {
        info->invoke(*component, nullptr);
    } else if (argument) {
        info->invoke(*component, argument.get());
    } else if (payload != nullptr) {
        info->invoke(*component, payload);
    }
}

bool OperationBinding::AcceptsPayload(std::type_index payloadType) const {
    // The payload's type matters only when Invoke would use it: an operation taking an int with an
    // authored 5 accepts any payload, since the payload is ignored.
    return info != nullptr && (info->argType == typeid(void) || argument || info->argType == payloadType);
}

void FieldCodec<OperationBinding>::Load(OperationBinding& out, const nlohmann::json& v, FieldLoader& loader) {
    if (!v.is_object()) {
        loader.Fail("expected an object with \"object\", \"component\" and \"operation\"");
        return;
    }
    for (const char* key : {"object", "component", "operation"}) {
        if (!v.contains(key)) {
            loader.Fail(std::string("missing \"") + key + "\"");
            return;
        }
    }
    if (!v["component"].is_string() || !v["operation"].is_string()) {
        loader.Fail("\"component\" and \"operation\" must be strings");
        return;
    }
    SceneObject* object = nullptr;
    {
        FieldPath path(loader, "object");
        object = loader.ResolveObject(v["object"]);
    }
    // ResolveObject has already reported the failure, so nothing is added here.
    if (object == nullptr) {
        return;
    }
    const std::string componentName = v["component"].get<std::string>();
    // The binding demands no particular type, so the predicate takes every component and the
    // authored text alone decides.
    const ComponentSelector::Result selected = ComponentSelector::Select(
        *object, object->name(), componentName, [](const Component&) { return true; });
    if (selected.component == nullptr) {
        FieldPath path(loader, "component");
        loader.Fail(selected.error);
        return;
    }
    Component* component = selected.component;
    const TypeRegistry& registry = TypeRegistry::Instance();
    out.target = component;
    out.operation = v["operation"].get<std::string>();
    // This points into the type's own list of operations, so that list must not change while
    // bindings exist. When the name is unknown it is null, which makes Invoke do nothing.
    out.info = registry.Of(*component)->FindOperation(out.operation);
    if (out.info == nullptr) {
        FieldPath path(loader, "operation");
        loader.Fail(registry.Of(*component)->name + " has no operation \"" + out.operation + "\"");
        return;
    }
    if (v.contains("argument")) {
        if (out.info->argType == typeid(void)) {
            FieldPath path(loader, "argument");
            loader.Fail(registry.Of(*component)->name + "." + out.operation + " takes no argument");
            return;
        }
        FieldPath path(loader, "argument");
        out.argument = out.info->parseArgument(v["argument"], loader);
    }
}

void FieldCodec<OperationBinding>::Copy(const OperationBinding& src, OperationBinding& dst,
                                        const CloneMap& map) {
    // The assignment must come first, or it would overwrite the remapped target. The copy shares
    // the parsed argument with the source.
    dst = src;
    FieldCodec<Ref<Component>>::Copy(src.target, dst.target, map);
}

nlohmann::json FieldCodec<OperationBinding>::Save(const OperationBinding& v) {
    nlohmann::json out = {{"operation", v.operation}};
    // A binding whose target is gone saves its operation name alone.
    if (const Component* c = v.target.get()) {
        out["object"] = c->gameObject().name();
        if (const TypeInfo* info = TypeRegistry::Instance().Of(*c)) {
            out["component"] = info->name;
        }
    }
    return out;
}

} // namespace engine
