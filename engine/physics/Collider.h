#pragma once

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// Base of the physics shapes. Only the trigger flag lives here; switching a collider off is the
// component's own enabled flag.
class Collider : public Component {
public:
    // A trigger reports contacts but does not push bodies apart.
    bool isTrigger = false;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
