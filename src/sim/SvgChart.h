#pragma once
// A small chart over the waves of a simulation as inline SVG: lines, and bars stacked per wave.
// No script and no external file, so a report that embeds it opens anywhere.

#include <string>
#include <vector>

namespace qm {

class SvgChart {
public:
    struct Series {
        std::string name;
        std::string color;           ///< any SVG colour
        std::vector<double> values;  ///< one per wave, in the order of the waves
        bool dashed = false;
    };

    SvgChart(std::string title, std::vector<int> waves)
        : title_(std::move(title)), waves_(std::move(waves)) {}

    void AddLine(Series series) { lines_.push_back(std::move(series)); }
    /// Bars of all stacked series are drawn on top of each other, first series at the bottom.
    void AddStacked(Series series) { stacks_.push_back(std::move(series)); }
    /// The values are counts: the value axis is ticked at whole numbers only.
    void CountAxis() { counts_ = true; }
    /// The title under the horizontal axis; "wave" unless set.
    void AxisTitle(std::string title) { axisTitle_ = std::move(title); }

    std::string Svg(int width = 760, int height = 260) const;

    /// The top of the value axis: the smallest of 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of
    /// ten at or above `top` (1 for values of 0 and below), so that quarters make round ticks.
    static double NiceTop(double top);
    /// Text made safe for SVG and HTML.
    static std::string Escape(const std::string& text);

private:
    double Top() const;

    std::string title_;
    std::vector<int> waves_;
    std::vector<Series> lines_;
    std::vector<Series> stacks_;
    bool counts_ = false;
    std::string axisTitle_ = "wave";
};

}  // namespace qm
