#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The numbers a field's value holds, for checking them against its declared limits: one for a
// number, each component of a vector, each element of a list. Other types hold none and cannot
// declare limits.
template <class T, class Enable = void> struct FieldNumbers { static constexpr bool numeric = false; };

template <class T>
struct FieldNumbers<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool numeric = true;
    static constexpr bool single = std::is_same_v<T, float>;
    static void Append(const T& value, std::vector<double>& out) {
        out.push_back(static_cast<double>(value));
    }
};

template <> struct FieldNumbers<Vec2> {
    static constexpr bool numeric = true;
    static constexpr bool single = true;
    static void Append(const Vec2& v, std::vector<double>& out) { out.insert(out.end(), {v.x, v.y}); }
};

template <> struct FieldNumbers<Vec3> {
    static constexpr bool numeric = true;
    static constexpr bool single = true;
    static void Append(const Vec3& v, std::vector<double>& out) { out.insert(out.end(), {v.x, v.y, v.z}); }
};

template <class T> struct FieldNumbers<std::vector<T>, std::enable_if_t<FieldNumbers<T>::numeric>> {
    static constexpr bool numeric = true;
    static constexpr bool single = FieldNumbers<T>::single;
    static void Append(const std::vector<T>& list, std::vector<double>& out) {
        for (const T& item : list) {
            FieldNumbers<T>::Append(item, out);
        }
    }
};

} // namespace engine
