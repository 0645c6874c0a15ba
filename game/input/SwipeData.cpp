/*
 * Gives swipe records value behaviour: comparison, hashing, text output, and loading, copying and
 * saving as a field. Equals and GetHashCode cover the same four fields, so equal records hash
 * alike. A field added to the record has to be carried through both, and through the codec's Load
 * and Save.
 */
#include "game/input/SwipeData.h"

#include <bit>
#include <cstdio>

namespace game {

namespace {

// Odd, so multiplying modulo 2^32 loses nothing of the hash so far.
constexpr std::uint32_t kHashPrime = 397;

std::string Format(const engine::Vec2& p) {
    char text[64];
    // Text for very large coordinates is cut at the buffer's end, not written past it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Order matters: Mix(2, 5) is 794 ^ 5 = 799, while Mix(5, 2) is 1985 ^ 2 = 1987. Unsigned
// arithmetic makes the wrap well defined.
std::uint32_t Mix(std::uint32_t h, std::int32_t next) {
    return (h * kHashPrime) ^ static_cast<std::uint32_t>(next);
}

} // namespace

bool SwipeData::Equals(const SwipeData& other) const {
    return StartPosition.x == other.StartPosition.x && StartPosition.y == other.StartPosition.y &&
           EndPosition.x == other.EndPosition.x && EndPosition.y == other.EndPosition.y &&
           SwipeDirection == other.SwipeDirection && AffectedObject.get() == other.AffectedObject.get();
}

std::int32_t SwipeData::HashOf(float value) {
    return std::bit_cast<std::int32_t>(value == 0.0f ? 0.0f : value);
}

std::int32_t SwipeData::HashOf(const engine::Vec2& value) {
    // The shift keeps equal coordinates from cancelling: (1, 1) gives 0x3F800000 ^ 0xFE000000 =
    // 0xC1800000, where a plain xor would give 0.
    const auto y = static_cast<std::uint32_t>(HashOf(value.y)) << 2;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(HashOf(value.x)) ^ y);
}

std::int32_t SwipeData::GetHashCode() const {
    const engine::SceneObject* object = AffectedObject.get();
    const engine::ObjectId id = object != nullptr ? object->id() : engine::NoObject;
    // Folds the upper half of the id into the lower, so both count.
    const auto objectHash = static_cast<std::int32_t>(static_cast<std::uint32_t>(id ^ (id >> 32)));
    std::uint32_t h = static_cast<std::uint32_t>(HashOf(StartPosition));
    h = Mix(h, HashOf(EndPosition));
    h = Mix(h, static_cast<std::int32_t>(SwipeDirection));
    h = Mix(h, objectHash);
    return static_cast<std::int32_t>(h);
}

std::string SwipeData::ToString() const {
    std::string text = "Direction " + std::string(game::ToString(SwipeDirection));
    text += " StartPosition " + Format(StartPosition);
    text += " EndPosition " + Format(EndPosition);
    const engine::SceneObject* object = AffectedObject.get();
    text += object != nullptr ? " AffectedObject " + object->name()
                              : " AffectedObject  no object was under the finger ";
    return text;
}

} // namespace game

void engine::FieldCodec<game::SwipeData>::Load(game::SwipeData& out, const nlohmann::json& v,
                                               FieldLoader& loader) {
    if (!v.is_object()) {
        loader.Fail("expected an object with StartPosition, EndPosition, SwipeDirection and AffectedObject");
        return;
    }
    // Keys that are absent leave their fields in out as they were.
    for (const auto& [key, value] : v.items()) {
        FieldPath path(loader, key);
        if (key == "StartPosition") {
            FieldCodec<Vec2>::Load(out.StartPosition, value, loader);
        } else if (key == "EndPosition") {
            FieldCodec<Vec2>::Load(out.EndPosition, value, loader);
        } else if (key == "SwipeDirection") {
            FieldCodec<game::SwipeDirection>::Load(out.SwipeDirection, value, loader);
        } else if (key == "AffectedObject") {
            FieldCodec<Ref<SceneObject>>::Load(out.AffectedObject, value, loader);
        } else {
            loader.Fail("unknown key");
        }
    }
}

void engine::FieldCodec<game::SwipeData>::Copy(const game::SwipeData& src, game::SwipeData& dst,
                                               const CloneMap& map) {
    // Plain assignment leaves AffectedObject referring to the source's object; the reference
    // codec, which receives the clone map, must therefore run second to settle that field.
    dst = src;
    FieldCodec<Ref<SceneObject>>::Copy(src.AffectedObject, dst.AffectedObject, map);
}

nlohmann::json engine::FieldCodec<game::SwipeData>::Save(const game::SwipeData& v) {
    // These key names must match the ones Load tests for, or Load reports them as unknown.
    return {{"StartPosition", FieldCodec<Vec2>::Save(v.StartPosition)},
            {"EndPosition", FieldCodec<Vec2>::Save(v.EndPosition)},
            {"SwipeDirection", FieldCodec<game::SwipeDirection>::Save(v.SwipeDirection)},
            {"AffectedObject", FieldCodec<Ref<SceneObject>>::Save(v.AffectedObject)}};
}
