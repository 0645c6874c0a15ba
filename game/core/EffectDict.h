#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/effects/ParticleEffect.h"
#include "game/core/SerializedDictionary.h"

namespace game {

// Particle effects by name, authored as {"key": <object reference>}.
class EffectDict : public SerializedDictionary<std::string, engine::Ref<engine::ParticleEffect>> {};

} // namespace game

template <> struct engine::FieldCodec<game::EffectDict> : game::StringDictionaryCodec<game::EffectDict> {};
