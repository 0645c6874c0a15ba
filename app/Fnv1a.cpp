/*
 * Writes the hash as sixteen hex digits, padded with leading zeros.
 */
#include "app/Fnv1a.h"

#include <cstdio>

namespace app {

std::string Fnv1a::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_hash));
    return text;
}

} // namespace app
