#pragma once

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

// Command-line checks whose messages name the value and the limits as a user would write them
// ("0 is not in range 1 to 2147483647", "abc is not a number").
CLI::Validator WholeNumberIn(std::int64_t min, std::uint64_t max);
// A finite decimal number in [min, max]; NaN and infinities are refused.
CLI::Validator DecimalIn(double min, double max);

} // namespace app
