#pragma once

#include <optional>
#include <sstream>
#include <string>

namespace engine {

// The unit and the bounds a numeric field declares with its name ("[Units: wu] [Limit: >= 0]").
// Content outside them is refused at load, naming the limit.
struct FieldLimits {
    std::optional<double> lowest;
    bool lowestExcluded = false;
    std::optional<double> highest;
    bool highestExcluded = false;
    std::string unit;
    bool singlePrecision = false; // the field holds floats: compare with the bounds as floats

    bool bounded() const { return lowest.has_value() || highest.has_value(); }

    bool Admits(double value) const {
        if (lowest && (lowestExcluded ? !(value > Bound(*lowest)) : !(value >= Bound(*lowest)))) {
            return false;
        }
        return !highest || (highestExcluded ? value < Bound(*highest) : value <= Bound(*highest));
    }

    // "> 0", ">= 0 and <= 1", "from 1 to 8".
    std::string LimitText() const {
        if (lowest && highest && !lowestExcluded && !highestExcluded) {
            return "from " + Number(*lowest) + " to " + Number(*highest);
        }
        std::string text;
        if (lowest) {
            text = (lowestExcluded ? "> " : ">= ") + Number(*lowest);
        }
        if (highest) {
            text += (text.empty() ? "" : " and ") + std::string(highestExcluded ? "< " : "<= ") +
                    Number(*highest);
        }
        return text;
    }

    // How the declaration reads in an inspector or a message: "[Units: wu] [Limit: >= 0]".
    std::string Text() const {
        std::string text;
        if (!unit.empty()) {
            text = "[Units: " + unit + "]";
        }
        if (bounded()) {
            text += (text.empty() ? "" : " ") + std::string("[Limit: ") + LimitText() + "]";
        }
        return text;
    }

    double Bound(double bound) const { return singlePrecision ? static_cast<float>(bound) : bound; }

    static std::string Number(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

} // namespace engine
