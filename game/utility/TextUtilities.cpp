/*
 * Appends an integer's decimal digits directly to a string, highest first.
 */
#include "game/utility/TextUtilities.h"

namespace game {

void TextUtilities::AppendNonAlloc(std::string& builder, int i) {
    if (i == 0) {
        builder += digits[0];
        return;
    }
    if (i < 0) {
        builder += '-';
        i = -i;
    }
    // For 305 the divisor climbs to 100, then falls, giving 3, 0 and 5.
    int divisor = 1;
    while (i / divisor >= 10) {
        divisor *= 10;
    }
    for (; divisor > 0; divisor /= 10) {
        builder += digits[static_cast<std::size_t>((i / divisor) % 10)];
    }
}

} // namespace game
