#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/registry/FieldCodec.h"
#include "game/input/SwipeDirection.h"

namespace game {

// One detected swipe. StartPosition is where the finger lifted and EndPosition where it went down,
// so a listener that wants the stroke takes StartPosition - EndPosition.
struct SwipeData {
    engine::Vec2 StartPosition{0.0f};
    engine::Vec2 EndPosition{0.0f};
    game::SwipeDirection SwipeDirection = game::SwipeDirection::Up;
    // The object under the finger at the press, if any.
    engine::Ref<engine::SceneObject> AffectedObject;

    // Exact coordinates, the same direction and the same object (both absent counts as the same).
    bool Equals(const SwipeData& other) const;
    // A value of any other type is never equal to a record.
    template <class T>
    requires(!std::is_same_v<T, SwipeData>) bool Equals(const T&) const { return false; }
    // Wraps at 32 bits.
    std::int32_t GetHashCode() const;
    std::string ToString() const;

    bool operator==(const SwipeData& other) const { return Equals(other); }

    // The 32-bit hash of a float: its bits, with -0 read as +0 so equal values hash alike.
    static std::int32_t HashOf(float value);
    static std::int32_t HashOf(const engine::Vec2& value);
};

} // namespace game

// Authored as {"StartPosition": [x, y], "EndPosition": [x, y], "SwipeDirection": "Up",
// "AffectedObject": path}, every key optional.
template <> struct engine::FieldCodec<game::SwipeData> {
    static std::string TypeName() { return "swipe record"; }
    static void Load(game::SwipeData& out, const nlohmann::json& v, FieldLoader& loader);
    static void Copy(const game::SwipeData& src, game::SwipeData& dst, const CloneMap& map);
    static nlohmann::json Save(const game::SwipeData& v);
};
