#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Charts as inline SVG, for a report page that needs nothing from the network. Every chart is
// horizontal: one row per label, the label on the left, the value drawn to its right.
class SvgChart {
public:
    struct Series {
        std::string name;
        std::vector<double> values; // one per label
        std::string color;
    };
    // The spread of a sample: least, quartiles, median, most, and how many it holds.
    struct Spread {
        double min = 0.0;
        double q1 = 0.0;
        double median = 0.0;
        double q3 = 0.0;
        double max = 0.0;
        int count = 0;
        static Spread Of(std::vector<double> sample);
    };

    // Bars from 0 to `top`; `format` turns a value into its label (a percentage, seconds ...).
    // `band` shades a target range of values.
    static std::string Bars(const std::string& title, const std::vector<std::string>& labels,
                            const std::vector<Series>& series, double top, const std::string& unit,
                            std::optional<std::pair<double, double>> band = std::nullopt);
    // A box and whiskers per label, the scale from 0 to the largest value.
    static std::string Boxes(const std::string& title, const std::vector<std::string>& labels,
                             const std::vector<Spread>& spreads, const std::string& unit);

    static std::string Escape(const std::string& text);
};

} // namespace app
