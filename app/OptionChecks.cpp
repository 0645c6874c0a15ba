/*
 * Builds CLI11 validators that check a numeric option while it is still text. Each one first
 * decides whether the text has the form of a number and then compares it with the limits,
 * returning an empty string to accept it or a message to refuse it. The limits are captured by
 * value because the validator outlives the call that made it.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace app {

namespace {

std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

// Parses all of `text` as a signed whole number; false for anything else, or beyond 64 bits.
bool ParseSigned(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

bool ParseUnsigned(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// strtod stops at the first character it cannot use, so "12x" leaves `end` short of the last one.
// Empty text would pass that test and is refused separately; an infinity passes here.
bool IsNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && !std::isnan(value);
}

// At most one sign, then digits: "-7" passes, "--7" has its first other character at 2 and fails,
// and "" or "-" has none.
bool LooksWhole(const std::string& text) {
    const std::size_t digits = text.find_first_not_of("+-");
    return digits != std::string::npos && digits <= 1 &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

} // namespace

std::string DecimalText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

CLI::Validator WholeNumberIn(std::int64_t min, std::uint64_t max) {
    const std::string limits = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, limits](std::string& text) -> std::string {
            if (!LooksWhole(text)) {
                return Quoted(text) + (IsNumber(text) ? " is not a whole number" : " is not a number");
            }
            std::int64_t asSigned = 0;
            std::uint64_t asUnsigned = 0;
            // from_chars takes a minus sign but no plus.
            const std::string digits = text.front() == '+' ? text.substr(1) : text;
            bool inside = false;
            if (text.front() == '-') {
                inside = ParseSigned(text, asSigned) && asSigned >= min;
            } else if (ParseUnsigned(digits, asUnsigned)) {
                // A negative min must not reach the cast: -1 would turn into the largest 64-bit
                // value and refuse nearly everything.
                inside = asUnsigned <= max && (min <= 0 || asUnsigned >= static_cast<std::uint64_t>(min));
            }
            if (!inside) {
                return text + " is not in range " + limits;
            }
            text = digits;
            return {};
        },
        "whole number, " + limits);
}

CLI::Validator DecimalIn(double min, double max) {
    const std::string limits = DecimalText(min) + " to " + DecimalText(max);
    return CLI::Validator(
        [min, max, limits](std::string& text) -> std::string {
            if (!IsNumber(text)) {
                return Quoted(text) + " is not a number";
            }
            const double value = std::strtod(text.c_str(), nullptr);
            if (!(value >= min && value <= max)) {
                return text + " is not in range " + limits;
            }
            return {};
        },
        "number, " + limits);
}

} // namespace app
