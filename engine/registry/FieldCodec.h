/*
 * Converts field values between JSON content and C++, with the specialisation chosen at compile
 * time by the field's type. Load tests the kind of JSON value, then its range where that matters,
 * and only then writes; a mismatch goes to loader.Fail, and a scalar, vector or colour field keeps
 * what it had. Copy takes the CloneMap so that references can follow a cloned tree; plain values
 * ignore it. Lists hand each element to the element type's codec, so nested lists and lists of
 * references follow the same rules.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/registry/EnumNames.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/JsonNumber.h"

namespace engine {

// A declaration is enough for the is_base_of test in the Ref codec: that needs the referenced type
// T to be complete, and a T derived from Asset can only be complete once Asset is.
class Asset;

// How one field type is read from content, copied when a tree is cloned, and shown. The primary
// template is only declared: each field type has a specialisation below or beside its own type,
// and a field of a type without one does not compile.
template <class T, class Enable = void> struct FieldCodec;

namespace detail {
// Gives the JSON kind, which is "number" for whole and fractional values alike, so 1.5 in an int
// field reads "expected an integer, found number".
inline std::string TypeNameOf(const nlohmann::json& v) {
    return v.type_name();
}
} // namespace detail

template <> struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Load(bool& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_boolean()) {
            loader.Fail("expected true or false, found " + detail::TypeNameOf(v));
            return;
        }
        out = v.get<bool>();
    }
    static void Copy(const bool& src, bool& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const bool& v) { return v; }
};

template <> struct FieldCodec<int> {
    static std::string TypeName() { return "int"; }
    static void Load(int& out, const nlohmann::json& v, FieldLoader& loader) {
        // True for signed and unsigned integers but not for 3.0, which JSON parsing stores as a
        // floating-point value.
        if (!v.is_number_integer()) {
            loader.Fail("expected an integer, found " + detail::TypeNameOf(v));
            return;
        }
        // get<int> converts without a range check, so 3000000000 would silently become a different
        // number if it got that far.
        if (!JsonNumber::FitsInteger<int>(v)) {
            loader.Fail(JsonNumber::OutOfIntegerRange<int>(v));
            return;
        }
        out = v.get<int>();
    }
    static void Copy(const int& src, int& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const int& v) { return v; }
};

// Unsigned 32-bit values, written as numbers. (Layer masks have a type and a codec of their own.)
template <> struct FieldCodec<std::uint32_t> {
    static std::string TypeName() { return "uint32"; }
    static void Load(std::uint32_t& out, const nlohmann::json& v, FieldLoader& loader) {
        // Parsed non-negative integers are stored as unsigned, but a JSON value built in code from
        // a signed int is not, even when it is 5. The second half lets those through and still
        // refuses -1.
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0)) {
            loader.Fail("expected a non-negative integer, found " + detail::TypeNameOf(v));
            return;
        }
        if (!JsonNumber::FitsInteger<std::uint32_t>(v)) {
            loader.Fail(JsonNumber::OutOfIntegerRange<std::uint32_t>(v));
            return;
        }
        out = v.get<std::uint32_t>();
    }
    static void Copy(const std::uint32_t& src, std::uint32_t& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const std::uint32_t& v) { return v; }
};

template <> struct FieldCodec<float> {
    static std::string TypeName() { return "float"; }
    static void Load(float& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_number()) {
            loader.Fail("expected a number, found " + detail::TypeNameOf(v));
            return;
        }
        // JSON numbers are held as doubles, and 1e300 is a fine double but far beyond the largest
        // float, about 3.4e38.
        if (!JsonNumber::FitsFloat(v)) {
            loader.Fail(JsonNumber::OutOfFloatRange(v));
            return;
        }
        out = v.get<float>();
    }
    static void Copy(const float& src, float& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const float& v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static void Load(std::string& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_string()) {
            loader.Fail("expected a string, found " + detail::TypeNameOf(v));
            return;
        }
        out = v.get<std::string>();
    }
    static void Copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const std::string& v) { return v; }
};

namespace detail {
// Reads between minimum and N numbers into out, which must have room for N. Everything is checked
// before anything is written, so a false return leaves out untouched. With fewer than N numbers
// the remaining slots keep the caller's values, which is how a default is supplied.
template <int N> bool LoadFloats(float* out, const nlohmann::json& v, FieldLoader& loader, int minimum = N) {
    if (!v.is_array() || static_cast<int>(v.size()) < minimum || static_cast<int>(v.size()) > N) {
        loader.Fail("expected an array of " + std::to_string(N) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            loader.Fail("expected a number at index " + std::to_string(i) + ", found " + TypeNameOf(v[i]));
            return false;
        }
        if (!JsonNumber::FitsFloat(v[i])) {
            loader.Fail("at index " + std::to_string(i) + ": " + JsonNumber::OutOfFloatRange(v[i]));
            return false;
        }
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        out[i] = v[i].get<float>();
    }
    return true;
}
} // namespace detail

template <> struct FieldCodec<Vec2> {
    static std::string TypeName() { return "Vec2"; }
    static void Load(Vec2& out, const nlohmann::json& v, FieldLoader& loader) {
        float f[2] = {0, 0};
        if (detail::LoadFloats<2>(f, v, loader)) {
            out = Vec2(f[0], f[1]);
        }
    }
    static void Copy(const Vec2& src, Vec2& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const Vec2& v) { return {v.x, v.y}; }
};

template <> struct FieldCodec<Vec3> {
    static std::string TypeName() { return "Vec3"; }
    static void Load(Vec3& out, const nlohmann::json& v, FieldLoader& loader) {
        float f[3] = {0, 0, 0};
        if (detail::LoadFloats<3>(f, v, loader)) {
            out = Vec3(f[0], f[1], f[2]);
        }
    }
    static void Copy(const Vec3& src, Vec3& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <> struct FieldCodec<Color> {
    static std::string TypeName() { return "Color"; }
    // [r, g, b] or [r, g, b, a], components 0..1.
    static void Load(Color& out, const nlohmann::json& v, FieldLoader& loader) {
        // The starting 1 for alpha survives when content gives three numbers: [0.2, 0.4, 0.6]
        // loads as an opaque colour.
        float f[4] = {1, 1, 1, 1};
        if (detail::LoadFloats<4>(f, v, loader, 3)) {
            out = Color{f[0], f[1], f[2], f[3]};
        }
    }
    static void Copy(const Color& src, Color& dst, const CloneMap&) { dst = src; }
    // Writes four numbers even when the colour was loaded from three, so the alpha is spelled out.
    static nlohmann::json Save(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

// Covers every enum type, so an enum field compiles once EnumNames is specialised for it. That
// table decides which values content may use: a number it does not list is refused, even if the
// enum could hold it.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return "enum"; }
    // A value's name, or its number.
    static void Load(E& out, const nlohmann::json& v, FieldLoader& loader) {
        if (v.is_number_integer()) {
            // An unsigned value above the int64 range would wrap in get: 18446744073709551615
            // would read as -1 and could match an enumerator with that value.
            const bool fits = JsonNumber::FitsInteger<std::int64_t>(v);
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (fits && static_cast<std::int64_t>(value) == v.get<std::int64_t>()) {
                    out = value;
                    return;
                }
            }
            loader.Fail("no value " + v.dump() + " in this enumeration");
            return;
        }
        if (!v.is_string()) {
            loader.Fail("expected the name of a value, found " + detail::TypeNameOf(v));
            return;
        }
        const std::string text = v.get<std::string>();
        for (const auto& [value, name] : EnumNames<E>::values) {
            // The match is exact, including case.
            if (name == text) {
                out = value;
                return;
            }
        }
        std::string known;
        for (const auto& [value, name] : EnumNames<E>::values) {
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        loader.Fail("unknown value \"" + text + "\" (expected one of " + known + ")");
    }
    static void Copy(const E& src, E& dst, const CloneMap&) { dst = src; }
    // A value the table leaves out is saved as its number, so that it still shows as something.
    static nlohmann::json Save(const E& v) {
        for (const auto& [value, name] : EnumNames<E>::values) {
            if (value == v) {
                return std::string(name);
            }
        }
        return static_cast<int>(v);
    }
};

// References: assets by name, scene objects and components by path or template.
template <class T> struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "reference"; }

    static void Load(Ref<T>& out, const nlohmann::json& v, FieldLoader& loader) {
        // Null is a valid value meaning no target, so it clears the reference without an error.
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        // Decided at compile time, so only the resolving code that suits T is compiled for it.
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (!v.is_string()) {
                loader.Fail("expected the name of an asset, found " + detail::TypeNameOf(v));
                return;
            }
            Object* asset = loader.ResolveAsset(v.get<std::string>());
            // The field keeps its value and no message is added here.
            if (asset == nullptr) {
                return;
            }
            // Assets are looked up by name alone, so the type has to be checked afterwards: the
            // name may belong to an asset of another kind.
            T* typed = dynamic_cast<T*>(asset);
            if (typed == nullptr) {
                loader.Fail("asset \"" + v.get<std::string>() + "\" is not of the expected type");
                return;
            }
            out = typed;
        } else {
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = loader.ResolveObject(v);
            } else {
                // The predicate lets the loader consider only components that are a T or derive
                // from it. The cast below then turns the Component it found back into a T.
                Component* component = loader.ResolveComponent(
                    v, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
                if (component != nullptr) {
                    out = dynamic_cast<T*>(component);
                }
            }
        }
    }

    // A reference to something cloned along with this field moves to the clone; one that points
    // outside the cloned tree, or at an asset, stays on the original. For example, a cloned
    // turret's reference to its own barrel finds the new barrel, while its reference to the ground
    // is kept. A source whose target is null is copied as it stands, even if the map still knows
    // its id.
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
        if (Object* copy = map.Find(src.id()); copy != nullptr && src.get() != nullptr) {
            dst = dynamic_cast<T*>(copy);
            return;
        }
        dst = src;
    }

    // Writes the target's name alone, without a path, and null for no target, which Load reads
    // back as an empty reference.
    static nlohmann::json Save(const Ref<T>& v) {
        const T* target = v.get();
        if (target == nullptr) {
            return nullptr;
        }
        return static_cast<const Object*>(target)->name();
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
    static void Load(std::vector<T>& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_array()) {
            loader.Fail("expected an array, found " + detail::TypeNameOf(v));
            return;
        }
        // Replaces the old contents rather than adding to them. Clearing before resizing makes
        // each element start from its default, so one that fails to load does not show an earlier
        // value.
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Puts the index on the loader's path while this element loads, so a message can tell
            // which element is wrong.
            FieldPath path(loader, std::to_string(i));
            FieldCodec<T>::Load(out[i], v[i], loader);
        }
    }
    // Goes element by element because assigning the whole vector would leave its references
    // pointing into the original tree. The source and destination must be different vectors, as
    // the destination is emptied first.
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            FieldCodec<T>::Copy(src[i], dst[i], map);
        }
    }
    static nlohmann::json Save(const std::vector<T>& v) {
        // Made an array up front because a default json is null, and an empty list would otherwise
        // be saved as null, which Load refuses.
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) {
            out.push_back(FieldCodec<T>::Save(item));
        }
        return out;
    }
};

} // namespace engine
