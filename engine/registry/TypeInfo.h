#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/registry/FieldLimits.h"

namespace engine {

class Object;
class FieldLoader;

// One authored field of a registered type, declared once and used for loading, cloning and
// inspection.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Object&, const nlohmann::json&, FieldLoader&)> load;
    std::function<void(const Object& source, Object& copy, const CloneMap&)> copy;
    std::function<nlohmann::json(const Object&)> save;
    // Declared with the field; checked against `numbers` after loading.
    FieldLimits limits;
    // The numbers the field holds (null for fields that hold none); `scalar` when it is one number.
    std::function<void(const Object&, std::vector<double>&)> numbers;
    bool scalar = false;
};

// A public operation that content can bind to a channel or a button.
struct OperationInfo {
    std::string name;
    std::type_index argType = typeid(void);
    std::string argTypeName;
    std::function<void(Object&, const void* argument)> invoke;
    // Parses an authored constant argument; null when the value does not fit.
    std::function<std::shared_ptr<void>(const nlohmann::json&, FieldLoader&)> parseArgument;
};

enum class TypeKind { Component, Asset };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    // Whether an object is of this type or of one derived from it.
    std::function<bool(const Object&)> isInstance;
    std::uint8_t callbacks = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Checks that need several fields at once (or another object's), run once all content is read.
    std::vector<std::function<void(Object&, FieldLoader&)>> validators;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& operationName) const;
};

} // namespace engine
