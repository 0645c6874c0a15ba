/*
 * Ties a table slot to the object's lifetime, from construction to destruction.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectTable.h"

namespace engine {

Object::Object() : _id(ObjectTable::Register(this)) {}

Object::~Object() {
    ObjectTable::Unregister(_id);
}

} // namespace engine
