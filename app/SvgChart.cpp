/*
 * Builds bar and box charts as SVG text. Both kinds work out their height from the number of rows,
 * open the picture, draw the axis and then add one row at a time, with values turned into
 * horizontal positions by one shared scale. SVG paints in document order, so what is written later
 * lies on top: grid first, then the data. Colours and fonts beyond the bar fills are left to the
 * class names for a style sheet.
 */
#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

// Sizes in SVG user units. The picture is 190 + 520 + 80 = 790 wide: labels, plot, then room for
// the value written after a full-length bar.
constexpr int kLabelWidth = 190;
constexpr int kPlotWidth = 520;
constexpr int kRight = 80;
constexpr int kTop = 34;
constexpr int kRowGap = 8;
constexpr int kBarHeight = 16;
constexpr int kAxisHeight = 28;

std::string Number(double value) {
    // Rounded once, half away from zero, and decided on that: 57.99 reads "58" like 58 does, and
    // 47.05 reads "47.1" (printf alone would give "47.0" from its binary neighbour).
    const double shown = std::round(value * 10.0) / 10.0;
    char text[32];
    // The test uses the rounded value, so 99.96 becomes 100 and prints as "100", not "100.0". From
    // 100 up the decimal is dropped: 123.4 reads "123".
    if (std::fabs(shown) >= 100.0 || shown == std::floor(shown)) {
        std::snprintf(text, sizeof text, "%.0f", shown);
    } else {
        std::snprintf(text, sizeof text, "%.1f", shown);
    }
    return text;
}

// Maps a value to its x position: 25 on a scale to 100 gives 190 + 0.25 * 520 = 320. Values
// outside the scale stop at the plot's edges, and a top of zero or less puts everything at the
// left edge instead of dividing by it.
double X(double value, double top) {
    return kLabelWidth + (top > 0.0 ? std::clamp(value / top, 0.0, 1.0) : 0.0) * kPlotWidth;
}

// A round top for the scale: 1, 2 or 5 times a power of ten.
double NiceTop(double largest) {
    // Written as a negation so that NaN also ends here; the logarithm below needs a positive
    // number.
    if (!(largest > 0.0)) {
        return 1.0;
    }
    // The power of ten at or below the value: 37 gives 10, and the steps 10 and 20 are too small,
    // so the top is 50.
    const double power = std::pow(10.0, std::floor(std::log10(largest)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (largest <= step * power) {
            return step * power;
        }
    }
    // Reached only if rounding in the logarithm or power leaves the value just above the last
    // step.
    return 10.0 * power;
}

// Leaves the `svg` element open; the caller writes the closing tag after its rows. The title goes
// in three times: for assistive technology, as a tooltip and as visible text.
void Open(std::ostringstream& svg, const std::string& title, int height) {
    const int width = kLabelWidth + kPlotWidth + kRight;
    svg << "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\" aria-label=\""
        << SvgChart::Escape(title) << "\">\n<title>" << SvgChart::Escape(title) << "</title>\n"
        << "<text x=\"4\" y=\"20\" class=\"title\">" << SvgChart::Escape(title) << "</text>\n";
}

// Draws five grid lines at the quarters of the scale: a top of 50 gives 0, 12.5, 25, 37.5 and 50.
// `y` is the bottom of the plot, and the numbers sit 16 below it, within the height kept for the
// axis.
void Axis(std::ostringstream& svg, int y, double top, const std::string& unit) {
    for (int i = 0; i <= 4; ++i) {
        const double value = top * i / 4.0;
        const double x = X(value, top);
        svg << "<line x1=\"" << x << "\" y1=\"" << kTop - 4 << "\" x2=\"" << x << "\" y2=\"" << y
            << "\" class=\"grid\"/>\n<text x=\"" << x << "\" y=\"" << y + 16 << "\" class=\"tick\">"
            << Number(value);
        if (i == 4) {
            svg << ' ' << SvgChart::Escape(unit); // the unit once, at the end of the axis
        }
        svg << "</text>\n";
    }
}

} // namespace

// Makes text fit for element content and double-quoted attributes alike. Working one character at
// a time means the ampersands it adds are not escaped again.
std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Takes the sample by value because it sorts it; the caller's order stays as it was.
SvgChart::Spread SvgChart::Spread::Of(std::vector<double> sample) {
    Spread s;
    s.count = static_cast<int>(sample.size());
    // An empty sample must leave here: `size() - 1` would wrap and `front()` has nothing to
    // return. Its count of 0 is what the box chart tests for.
    if (sample.empty()) {
        return s;
    }
    std::sort(sample.begin(), sample.end());
    // Quantile by linear interpolation between neighbours. For 1, 2, 3, 4 and q = 0.25 the
    // position is 0.75, giving 1 + (2 - 1) * 0.75 = 1.75.
    const auto at = [&](double q) {
        const double position = q * static_cast<double>(sample.size() - 1);
        const auto low = static_cast<std::size_t>(std::floor(position));
        // Keeps the upper neighbour inside the sample; with a single value both neighbours are
        // that value.
        const std::size_t high = std::min(low + 1, sample.size() - 1);
        return sample[low] + (sample[high] - sample[low]) * (position - static_cast<double>(low));
    };
    s.min = sample.front();
    s.q1 = at(0.25);
    s.median = at(0.5);
    s.q3 = at(0.75);
    s.max = sample.back();
    return s;
}

std::string SvgChart::Bars(const std::string& title, const std::vector<std::string>& labels,
                           const std::vector<Series>& series, double top, const std::string& unit,
                           std::optional<std::pair<double, double>> band) {
    // Each row stacks one bar per series. Two series make a row of 2 * 16 + 8 = 40, so three
    // labels with a legend put the plot's bottom at 34 + 20 + 120 = 174.
    const int rowHeight = static_cast<int>(series.size()) * kBarHeight + kRowGap;
    // One series needs no legend; the height of 0 also switches off the legend loop below.
    const int legend = series.size() > 1 ? 20 : 0;
    const int plotBottom = kTop + legend + static_cast<int>(labels.size()) * rowHeight;
    std::ostringstream svg;
    Open(svg, title, plotBottom + kAxisHeight);
    // Written before the grid and bars so that it lies behind them. Both ends go through the
    // clamped scale, so the band cannot leave the plot.
    if (band) {
        svg << "<rect x=\"" << X(band->first, top) << "\" y=\"" << kTop + legend << "\" width=\""
            << X(band->second, top) - X(band->first, top) << "\" height=\"" << plotBottom - kTop - legend
            << "\" class=\"band\"/>\n";
    }
    for (std::size_t s = 0; s < series.size() && legend > 0; ++s) {
        const int x = kLabelWidth + static_cast<int>(s) * 150;
        svg << "<rect x=\"" << x << "\" y=\"" << kTop << "\" width=\"12\" height=\"12\" fill=\""
            << series[s].color << "\"/><text x=\"" << x + 16 << "\" y=\"" << kTop + 11
            << "\" class=\"legend\">" << Escape(series[s].name) << "</text>\n";
    }
    Axis(svg, plotBottom, top, unit);
    for (std::size_t row = 0; row < labels.size(); ++row) {
        const int y = kTop + legend + static_cast<int>(row) * rowHeight;
        svg << "<text x=\"" << kLabelWidth - 8 << "\" y=\"" << y + rowHeight / 2 + 4 << "\" class=\"label\">"
            << Escape(labels[row]) << "</text>\n";
        for (std::size_t s = 0; s < series.size(); ++s) {
            // A series shorter than the labels gets a zero-width bar marked 0 for the rows it
            // lacks.
            const double value = row < series[s].values.size() ? series[s].values[row] : 0.0;
            const int barY = y + static_cast<int>(s) * kBarHeight;
            // The bar is cut off at the top of the scale, but the tooltip and the number beside it
            // give the real value. Drawing it 2 shorter than its slot leaves a gap between series.
            svg << "<rect class=\"bar\" x=\"" << kLabelWidth << "\" y=\"" << barY << "\" width=\""
                << X(value, top) - kLabelWidth << "\" height=\"" << kBarHeight - 2 << "\" fill=\""
                << series[s].color << "\"><title>" << Escape(labels[row]) << ", " << Escape(series[s].name)
                << ": " << Number(value) << ' ' << Escape(unit) << "</title></rect>\n<text x=\""
                << X(value, top) + 4 << "\" y=\"" << barY + 12 << "\" class=\"value\">" << Number(value)
                << "</text>\n";
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

std::string SvgChart::Boxes(const std::string& title, const std::vector<std::string>& labels,
                            const std::vector<Spread>& spreads, const std::string& unit) {
    // The scale starts at zero, so a negative value is drawn at the left edge.
    double largest = 0.0;
    for (const Spread& s : spreads) {
        largest = std::max(largest, s.max);
    }
    const double top = NiceTop(largest);
    const int rowHeight = kBarHeight + kRowGap + 4;
    const int plotBottom = kTop + static_cast<int>(labels.size()) * rowHeight;
    std::ostringstream svg;
    Open(svg, title, plotBottom + kAxisHeight);
    Axis(svg, plotBottom, top, unit);
    // Stops at the shorter of the two lists, while the height above follows the labels.
    for (std::size_t row = 0; row < labels.size() && row < spreads.size(); ++row) {
        const Spread& s = spreads[row];
        const int y = kTop + static_cast<int>(row) * rowHeight;
        const int mid = y + kBarHeight / 2;
        svg << "<text x=\"" << kLabelWidth - 8 << "\" y=\"" << mid + 4 << "\" class=\"label\">"
            << Escape(labels[row]) << "</text>\n";
        // An empty sample keeps its row and says so, rather than drawing a box at zero.
        if (s.count == 0) {
            svg << "<text x=\"" << kLabelWidth + 4 << "\" y=\"" << mid + 4
                << "\" class=\"value\">no runs</text>\n";
            continue;
        }
        // The whisker is written first, then the box over it and the median line on top. The box
        // is at least 1 wide, so it still shows when both quartiles are equal.
        svg << "<g class=\"box\"><title>" << Escape(labels[row]) << ": min " << Number(s.min)
            << ", quartiles " << Number(s.q1) << " / " << Number(s.median) << " / " << Number(s.q3)
            << ", max " << Number(s.max) << ' ' << Escape(unit) << " (" << s.count << " runs)</title>\n"
            << "<line x1=\"" << X(s.min, top) << "\" y1=\"" << mid << "\" x2=\"" << X(s.max, top)
            << "\" y2=\"" << mid << "\" class=\"whisker\"/>\n"
            << "<rect x=\"" << X(s.q1, top) << "\" y=\"" << y << "\" width=\""
            << std::max(1.0, X(s.q3, top) - X(s.q1, top)) << "\" height=\"" << kBarHeight
            << "\" class=\"iqr\"/>\n"
            << "<line x1=\"" << X(s.median, top) << "\" y1=\"" << y << "\" x2=\"" << X(s.median, top)
            << "\" y2=\"" << y + kBarHeight << "\" class=\"median\"/></g>\n"
            << "<text x=\"" << X(s.max, top) + 4 << "\" y=\"" << mid + 4 << "\" class=\"value\">median "
            << Number(s.median) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace app
