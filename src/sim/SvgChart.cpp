/*
 * Draws per-wave series as one SVG string. Svg places the legend first, because its number of rows
 * sets the top margin and so the height of the plot. Top then picks the end of the value axis, and
 * two small functions turn wave index and value into coordinates for grid, bars and lines alike.
 * Series are matched to waves by index, and one with fewer values than waves simply ends early.
 */
#include "sim/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qm {

namespace {

std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

/// Axis labels: whole numbers with K and M for thousands and millions.
std::string Tick(double v) {
    char buffer[32];
    // Shortening to K starts at 10,000, so 2500 stays 2500 while 15000 becomes 15K. %g drops
    // trailing zeros: 1500000 reads 1.5M.
    if (v >= 1e6)
        std::snprintf(buffer, sizeof buffer, "%gM", v / 1e6);
    else if (v >= 1e4)
        std::snprintf(buffer, sizeof buffer, "%gK", v / 1e3);
    else
        std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

// Works character by character and never rescans its output, so the & of a new entity is not
// escaped again. Text that is already escaped gets escaped twice. Single quotes pass unchanged, so
// an attribute holding the result needs double quotes.
std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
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

double SvgChart::NiceTop(double top) {
    // The negated comparison also catches NaN, which would pass a plain top <= 0.
    if (!(top > 0) || !std::isfinite(top)) return 1;
    // For 37 the power is 10, and the first step that reaches it is 4, giving 40. The small
    // tolerance keeps a value a rounding error above 40 from jumping to 50.
    const double power = std::pow(10.0, std::floor(std::log10(top)));
    for (double step : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (top <= step * power * (1 + 1e-12)) return step * power;
    return 10 * power;
}

double SvgChart::Top() const {
    double top = 0;
    for (const Series& s : lines_)
        for (double v : s.values) top = std::max(top, v);
    // Stacked series need room for their whole pile: 3 and 4 in one wave need 7. Negative values
    // count as 0, as they do when the bars are drawn.
    for (size_t i = 0; i < waves_.size(); ++i) {
        double sum = 0;
        for (const Series& s : stacks_)
            if (i < s.values.size()) sum += std::max(0.0, s.values[i]);
        top = std::max(top, sum);
    }
    return NiceTop(top);
}

std::string SvgChart::Svg(int width, int height) const {
    // The legend runs in rows under the title, as many as its entries need.
    const double left = 56, right = 12, bottom = 34;
    std::vector<const Series*> entries;
    for (const Series& s : lines_) entries.push_back(&s);
    for (const Series& s : stacks_) entries.push_back(&s);
    std::string legend;
    double lx = left, ly = 24;
    for (const Series* e : entries) {
        // There are no font metrics here, so the width is estimated: 22 for swatch and gaps plus
        // 6.2 per byte, 84 for a name of ten bytes.
        const double w = 22 + 6.2 * static_cast<double>(e->name.size());
        // An entry too wide for any row stays where it is when it is the first of its row;
        // wrapping it would only leave an empty row.
        if (lx + w > width - right && lx > left) {
            lx = left;
            ly += 15;
        }
        legend += "<rect x=\"" + Num(lx) + "\" y=\"" + Num(ly) + "\" width=\"10\" height=\"10\" fill=\"" +
                  e->color + "\"/><text x=\"" + Num(lx + 13) + "\" y=\"" + Num(ly + 9) + "\">" +
                  Escape(e->name) + "</text>\n";
        lx += w;
    }
    // ly is the top of the last legend row, so one row gives a margin of 46 and two rows give 61.
    const double topMargin = (entries.empty() ? 24 : ly + 22);
    const double plotW = width - left - right, plotH = height - topMargin - bottom;
    const double top = Top();
    const size_t n = waves_.size();
    const double slot = n > 0 ? plotW / static_cast<double>(n) : plotW;
    auto x = [&](size_t i) { return left + slot * (static_cast<double>(i) + 0.5); };
    // SVG's y grows downwards, hence the 1 minus. Values outside the axis are held at its edges,
    // and NiceTop never returns 0, so the division holds.
    auto y = [&](double v) { return topMargin + plotH * (1 - std::clamp(v / top, 0.0, 1.0)); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
                      " " + std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += "<text x=\"" + Num(left) + "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">" + Escape(title_) +
           "</text>\n";
    // Four grid steps when they are round numbers, else five (15 is ticked by threes, not 3.75s).
    int steps = 4;
    // unit is a tenth of the decade of top. For 20 the quarter is 5 units, whole, so four steps
    // stay; for 10 it is 2.5 units, so five steps of 2 are used.
    const double quarter = top / 4, unit = std::pow(10.0, std::floor(std::log10(top)) - 1);
    if (std::abs(quarter / unit - std::round(quarter / unit)) > 1e-9) steps = 5;
    // Small counts get a tick at every whole number instead of quarters of one.
    if (counts_ && top <= 10) steps = static_cast<int>(std::lround(top));
    for (int k = 0; k <= steps; ++k) {
        const double v = top * k / steps;
        svg += "<line x1=\"" + Num(left) + "\" x2=\"" + Num(left + plotW) + "\" y1=\"" + Num(y(v)) +
               "\" y2=\"" + Num(y(v)) + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Num(left - 6) + "\" y=\"" + Num(y(v) + 4) + "\" text-anchor=\"end\">" +
               Tick(v) + "</text>\n";
    }
    // Rounding up keeps the labels to about twenty: 50 waves give 69 / 20 = 3, every third wave.
    // The last wave is labelled even when it is off that stride.
    const size_t labelEvery = std::max<size_t>(1, (n + 19) / 20);
    for (size_t i = 0; i < n; ++i) {
        if (i % labelEvery != 0 && i + 1 != n) continue;
        svg += "<text x=\"" + Num(x(i)) + "\" y=\"" + Num(topMargin + plotH + 14) +
               "\" text-anchor=\"middle\">" + std::to_string(waves_[i]) + "</text>\n";
    }
    svg += "<text x=\"" + Num(left + plotW / 2) + "\" y=\"" + Num(height - 4.0) +
           "\" text-anchor=\"middle\" fill=\"#555\">" + Escape(axisTitle_) + "</text>\n";

    // Height of the pile so far in each wave, in values and not pixels. Each series starts where
    // the one before it ended.
    std::vector<double> base(n, 0);
    for (const Series& s : stacks_) {
        for (size_t i = 0; i < n && i < s.values.size(); ++i) {
            const double v = std::max(0.0, s.values[i]);
            if (v <= 0) continue;
            const double y0 = y(base[i]), y1 = y(base[i] + v);
            svg += "<rect x=\"" + Num(x(i) - slot * 0.4) + "\" y=\"" + Num(y1) + "\" width=\"" +
                   Num(slot * 0.8) + "\" height=\"" + Num(y0 - y1) + "\" fill=\"" + s.color +
                   "\"><title>wave " + std::to_string(waves_[i]) + ": " + Escape(s.name) + " " + Tick(v) +
                   "</title></rect>\n";
            base[i] += v;
        }
    }
    // SVG paints in document order, so the lines come after the bars to lie on top of them.
    for (const Series& s : lines_) {
        std::string points;
        for (size_t i = 0; i < n && i < s.values.size(); ++i)
            points += Num(x(i)) + "," + Num(y(s.values[i])) + " ";
        svg += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"2\"" +
               (s.dashed ? " stroke-dasharray=\"5,4\"" : "") + " points=\"" + points + "\"/>\n";
        // The dots carry the tooltips, and they keep a series with a single value visible, since a
        // polyline of one point has no segment to draw.
        for (size_t i = 0; i < n && i < s.values.size(); ++i)
            svg += "<circle cx=\"" + Num(x(i)) + "\" cy=\"" + Num(y(s.values[i])) + "\" r=\"2.5\" fill=\"" +
                   s.color + "\"><title>wave " + std::to_string(waves_[i]) + ": " + Escape(s.name) + " " +
                   Tick(s.values[i]) + "</title></circle>\n";
    }
    svg += legend;
    svg += "</svg>\n";
    return svg;
}

}  // namespace qm
