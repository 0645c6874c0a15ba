#pragma once

#include <type_traits>

namespace engine::flags {

template <class E> constexpr std::underlying_type_t<E> Bits(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

} // namespace engine::flags

// The operators of an enumeration that is a set of flags, written once for all of them. Put the line
// after the enumeration, in its own namespace, so that they are found wherever it is used:
//   enum class AxisOptions : std::int32_t { None = 0, Horizontal = 2, Vertical = 4, Both = 6 };
//   ENGINE_FLAG_SET(AxisOptions)
// HasFlags(set, flags) holds when every bit of `flags` is in `set`, so an empty `flags` always holds.
#define ENGINE_FLAG_SET(E)                                                                                   \
    constexpr E operator|(E a, E b) {                                                                        \
        return static_cast<E>(::engine::flags::Bits(a) | ::engine::flags::Bits(b));                          \
    }                                                                                                        \
    constexpr E operator&(E a, E b) {                                                                        \
        return static_cast<E>(::engine::flags::Bits(a) & ::engine::flags::Bits(b));                          \
    }                                                                                                        \
    constexpr E operator^(E a, E b) {                                                                        \
        return static_cast<E>(::engine::flags::Bits(a) ^ ::engine::flags::Bits(b));                          \
    }                                                                                                        \
    constexpr E operator~(E a) {                                                                             \
        return static_cast<E>(~::engine::flags::Bits(a));                                                    \
    }                                                                                                        \
    constexpr bool HasFlags(E set, E flags) {                                                                \
        return (::engine::flags::Bits(set) & ::engine::flags::Bits(flags)) == ::engine::flags::Bits(flags);  \
    }
