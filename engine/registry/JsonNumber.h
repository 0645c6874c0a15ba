#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Range checks for narrowing authored JSON numbers into the game's types: an integer outside its
// type would wrap, and a number beyond a float's range would become an infinity.
class JsonNumber {
public:
    static bool FitsFloat(const nlohmann::json& v) {
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    }

    template <class I> static bool FitsInteger(const nlohmann::json& v) {
        static_assert(std::is_integral_v<I>);
        if (v.is_number_unsigned()) {
            return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        }
        if (!v.is_number_integer()) {
            return false;
        }
        const std::int64_t n = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            return n >= std::numeric_limits<I>::min() && n <= std::numeric_limits<I>::max();
        } else {
            return n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<I>::max();
        }
    }

    static std::string OutOfFloatRange(const nlohmann::json& v) {
        return "number " + v.dump() + " is out of range (a float holds up to ±3.4e38)";
    }
    template <class I> static std::string OutOfIntegerRange(const nlohmann::json& v) {
        return "integer " + v.dump() + " is out of range (from " +
               std::to_string(std::numeric_limits<I>::min()) + " to " +
               std::to_string(std::numeric_limits<I>::max()) + ")";
    }
};

} // namespace engine
