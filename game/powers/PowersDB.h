#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldLoader;
class Object;
class TypeBuilder;
} // namespace engine

namespace game {

class Power;

// The catalogue of the powers that exist, drawn from by random offers. Its entries are templates.
class PowersDB : public engine::Asset {
public:
    std::vector<engine::Ref<Power>> powers;

    static void Describe(engine::TypeBuilder& t);
    // Content check: no empty entry, no power listed twice.
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
