#pragma once

#include <string>

#include "engine/core/ObjectId.h"

namespace engine {

// Base of everything the engine can refer to weakly: scene objects, components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return _id; }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

private:
    ObjectId _id = NoObject;
    std::string _name;
};

} // namespace engine
