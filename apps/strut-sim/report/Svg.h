#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small chart writer: each function returns one inline <svg> element, sized in CSS pixels,
// with every number it draws also in the <title> of its mark, so a pointer over a cell or a bar
// tells the figure. Nothing refers outside the element: no fonts, pictures or scripts.
namespace svg {

// Text made safe for an element's content or a quoted attribute.
std::string Escape(std::string_view text);
// A number as a page shows it: at most `decimals` after the point, no trailing zeros.
std::string Number(double value, int decimals = 2);

// A grid of cells, one row per `rows` label, one column per `columns` label, each coloured by
// its value from 0 (red) through 0.5 (yellow) to 1 (green), or grey where there is none.
struct HeatCell {
    std::optional<double> value;
    std::string text;   // written in the cell
    std::string title;  // the pointer's tip
};
std::string HeatMap(const std::vector<std::string>& rows, const std::vector<std::string>& columns,
                    const std::vector<std::vector<HeatCell>>& cells, std::string_view rowTitle,
                    std::string_view columnTitle);

// One colour per series, the same order in every chart.
std::string SeriesColour(size_t index);

struct Series {
    std::string name;
    std::vector<std::optional<double>> values;  // one a category; none draws nothing
    std::string colour;                         // empty: SeriesColour of its place
};
// A level line across the chart, labelled at its right end (a price, say).
struct Rule {
    double value;
    std::string label;
};

// Bars for each category, the series side by side (or stacked).
std::string Bars(const std::vector<std::string>& categories, const std::vector<Series>& series,
                 std::string_view yTitle, bool stacked = false,
                 const std::vector<Rule>& rules = {});
// A line per series across the categories, a dot at each value.
std::string Lines(const std::vector<std::string>& categories, const std::vector<Series>& series,
                  std::string_view yTitle, std::optional<double> yMax = std::nullopt,
                  const std::vector<Rule>& rules = {});

// A lane per row on one time axis, with marks at moments along it.
struct Mark {
    double at = 0;     // seconds from the lane's start
    std::string kind;  // a legend entry: its colour and shape
    std::string title;
};
struct Lane {
    std::string label;
    double length = 0;    // seconds
    std::string outcome;  // written after the lane's end
    std::vector<Mark> marks;
};
struct MarkKind {
    std::string name, colour;
    bool tall = false;  // a bar across the lane instead of a dot
};
std::string Timeline(const std::vector<Lane>& lanes, const std::vector<MarkKind>& kinds);

}  // namespace svg
