/*
 * Combines, clears, tests and flips bits in the two axis-action sets, with matching overloads for
 * both. The arguments are copies, so a caller has to store the returned set.
 */
#include "game/input/Extension.h"

#include <cstdint>

namespace game {

namespace {
template <class E> constexpr std::int32_t Bits(E e) {
    return static_cast<std::int32_t>(e);
}
} // namespace

HorizontalAction Extension::SetFlag(HorizontalAction a, HorizontalAction b) {
    return static_cast<HorizontalAction>(Bits(a) | Bits(b));
}

// Masks with the complement of b, so bits absent from a stay absent: 6 without 12 gives 2.
HorizontalAction Extension::UnsetFlag(HorizontalAction a, HorizontalAction b) {
    return static_cast<HorizontalAction>(Bits(a) & ~Bits(b));
}

bool Extension::HasFlag(HorizontalAction a, HorizontalAction b) {
    return (Bits(a) & Bits(b)) == Bits(b);
}

// Flips bit by bit, so one b can set some flags and clear others: 6 with 12 gives 10.
HorizontalAction Extension::ToogleFlag(HorizontalAction a, HorizontalAction b) {
    return static_cast<HorizontalAction>(Bits(a) ^ Bits(b));
}

VerticalAction Extension::SetFlag(VerticalAction a, VerticalAction b) {
    return static_cast<VerticalAction>(Bits(a) | Bits(b));
}

VerticalAction Extension::UnsetFlag(VerticalAction a, VerticalAction b) {
    return static_cast<VerticalAction>(Bits(a) & ~Bits(b));
}

bool Extension::HasFlag(VerticalAction a, VerticalAction b) {
    return (Bits(a) & Bits(b)) == Bits(b);
}

VerticalAction Extension::ToogleFlag(VerticalAction a, VerticalAction b) {
    return static_cast<VerticalAction>(Bits(a) ^ Bits(b));
}

} // namespace game
