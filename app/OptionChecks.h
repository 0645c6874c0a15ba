#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <CLI/CLI.hpp>

namespace app {

// Command-line checks whose messages name the value and the limits as a user would write them
// ("0 is not in range 1 to 2147483647", "abc is not a number").
CLI::Validator WholeNumberIn(std::int64_t min, std::uint64_t max);
// A finite decimal number in [min, max]; NaN and infinities are refused.
CLI::Validator DecimalIn(double min, double max);
// A number as the help and the messages write it: 300, 0.0001.
std::string DecimalText(double value);

// Every option that takes a decimal number is added through here, so that none takes NaN or an
// infinity (CLI11's own range check lets NaN through).
template <class T>
CLI::Option* AddDecimalOption(CLI::App& command, const std::string& name, T& value, double min, double max,
                              const std::string& help) {
    static_assert(std::is_floating_point_v<T>);
    return command.add_option(name, value, help)->check(DecimalIn(min, max));
}

} // namespace app
