/*
 * Builds each chart as one string of SVG markup, from the opening tag to the closing one. Bars and
 * Lines share a frame: they find the largest value, turn it into the axis top, and hand that same
 * top to Axis and Rules, so that marks, grid and rules agree on one scale. HeatMap and Timeline
 * lay out their own grids with their own margins. SVG's y grows downward, hence heights are
 * subtracted from the plot's bottom. Labels and tips pass through Escape, while colours are
 * written as given. No state is kept between calls.
 */
#include "apps/strut-sim/report/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace svg {
namespace {
// Margins around the plot of Bars and Lines: tick labels and axis title stand on the left, legend
// or rule labels on the right, category labels below.
constexpr double kLeft = 64, kRight = 150, kTop = 16, kBottom = 56;

// One decimal keeps the markup short: 82.54 is written as 82.5, and 64 as 64.
std::string Px(double v) {
    return Number(v, 1);
}

// The text is escaped but `extra` goes into the tag as it is, so it must hold well-formed
// attributes.
std::string Text(double x, double y, std::string_view text, std::string_view extra = "") {
    std::string s = "<text x=\"" + Px(x) + "\" y=\"" + Px(y) + "\"";
    if (!extra.empty()) s += " " + std::string(extra);
    return s + ">" + Escape(text) + "</text>";
}

// The caller closes the element. The viewBox repeats the width and height, so one unit inside is
// one CSS pixel.
std::string Open(double width, double height, std::string_view label) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" + Px(width) +
           "\" height=\"" + Px(height) + "\" viewBox=\"0 0 " + Px(width) + " " + Px(height) +
           "\" aria-label=\"" + Escape(label) + "\">";
}

// A rounded top of the axis, at least `v`, whose fifths read as round numbers.
double NiceCeiling(double v) {
    // Written as a negated test so that NaN lands here along with zero and negatives. The result
    // of 1 keeps callers from dividing by zero.
    if (!(v > 0)) return 1;
    // The power of ten at or below v, then the first multiple that reaches it: 37 gives p = 10, 30
    // is too small, so the top is 40 and the ticks read 0, 8, 16, 24, 32, 40. The tiny tolerance
    // stops rounding from pushing a value that sits on a step up to the next one.
    const double p = std::pow(10, std::floor(std::log10(v)));
    for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (m * p >= v - 1e-9) return m * p;
    return 10 * p;
}

// The y axis with five steps, its title and the chart's frame.
std::string Axis(double plotW, double plotH, double yMax, std::string_view yTitle) {
    std::string s;
    for (int i = 0; i <= 5; ++i) {
        // Step 0 is the plot's bottom and step 5 its top: with a plot 220 high, y runs from 236 to
        // 16.
        const double y = kTop + plotH - plotH * i / 5;
        s += "<line x1=\"" + Px(kLeft) + "\" x2=\"" + Px(kLeft + plotW) + "\" y1=\"" + Px(y) +
             "\" y2=\"" + Px(y) + "\" class=\"grid\"/>";
        s += Text(kLeft - 6, y + 4, Number(yMax * i / 5), "text-anchor=\"end\"");
    }
    // The rotation is about the text's own anchor, so the title turns in place and stays centred
    // on the axis.
    s += Text(14, kTop + plotH / 2, yTitle,
              "text-anchor=\"middle\" transform=\"rotate(-90 14 " + Px(kTop + plotH / 2) + ")\"");
    return s;
}

// Category labels under the plot, thinned so that they do not overlap.
std::string CategoryLabels(const std::vector<std::string>& categories, double plotW, double plotH) {
    std::string s;
    const double step = categories.empty() ? 0 : plotW / categories.size();
    // Keeps labels at least 28 pixels apart: 100 categories on 900 pixels have a step of 9, 28 / 9
    // rounds up to 4, and each fourth label is written, 36 pixels apart. The floor of 1 on the
    // step avoids a division by zero when there are no categories.
    const size_t every =
        std::max<size_t>(1, static_cast<size_t>(std::ceil(28 / std::max(step, 1.0))));
    for (size_t i = 0; i < categories.size(); i += every)
        s += Text(kLeft + step * (i + 0.5), kTop + plotH + 16, categories[i],
                  "text-anchor=\"middle\"");
    return s;
}

std::string Legend(const std::vector<Series>& series, double x) {
    std::string s;
    for (size_t i = 0; i < series.size(); ++i) {
        // The same fallback by position as in Bars and Lines, so an entry matches its series only
        // if the list is passed in the same order.
        const std::string colour = series[i].colour.empty() ? SeriesColour(i) : series[i].colour;
        const double y = kTop + 8 + 18 * i;
        s += "<rect x=\"" + Px(x) + "\" y=\"" + Px(y - 9) +
             "\" width=\"12\" height=\"12\" fill=\"" + colour + "\"/>";
        s += Text(x + 18, y + 2, series[i].name);
    }
    return s;
}

// Stacked series count by their sum in a category, others by their single values: 3 and 5 give 8
// or 5. Missing values are skipped, and the result is at least 0.
double MaxOf(const std::vector<Series>& series, bool stacked, size_t categories) {
    double top = 0;
    for (size_t c = 0; c < categories; ++c) {
        double sum = 0;
        for (const Series& s : series) {
            if (c >= s.values.size() || !s.values[c]) continue;
            if (stacked)
                sum += *s.values[c];
            else
                top = std::max(top, *s.values[c]);
        }
        top = std::max(top, sum);
    }
    return top;
}

// Dashed lines across the plot, labelled at their right end.
std::string Rules(const std::vector<Rule>& rules, double plotW, double plotH, double top) {
    std::string s;
    for (const Rule& r : rules) {
        // Uses Axis's scale, so `top` must be the same non-zero value given there. A rule of 30
        // under a top of 40 lies at 16 + 220 - 165 = 71.
        const double y = kTop + plotH - plotH * r.value / top;
        s += "<line x1=\"" + Px(kLeft) + "\" x2=\"" + Px(kLeft + plotW) + "\" y1=\"" + Px(y) +
             "\" y2=\"" + Px(y) + "\" class=\"rule\"/>";
        s += Text(kLeft + plotW + 4, y + 4, r.label, "class=\"rule-label\"");
    }
    return s;
}

// Red through yellow to green.
std::string HeatColour(double v) {
    // Clamping keeps the hue between 0 and 120 and the text well inside the buffer. A value of 0.5
    // gives hue 60 and lightness 56%.
    v = std::clamp(v, 0.0, 1.0);
    const double hue = 120 * v;
    char buf[48];
    std::snprintf(buf, sizeof buf, "hsl(%.0f,70%%,%.0f%%)", hue, 62 - 12 * v);
    return buf;
}
}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again. The
// unsigned cast matters where char is signed: bytes of multi-byte UTF-8 characters would otherwise
// be negative and be taken for control characters.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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
            case '\'':
                out += "&#39;";
                break;
            default:
                // Control characters would make the page invalid XML inside the SVG.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                    out += "\xEF\xBF\xBD";
                else
                    out += c;
        }
    }
    return out;
}

std::string Number(double value, int decimals) {
    // Infinity and NaN have no digits to show, so the page gets a dash.
    if (!std::isfinite(value)) return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    // Zeros are cut only behind a decimal point: 1.50 becomes 1.5 and 2.00 becomes 2, but 10
    // printed without decimals keeps its zero.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 rounds to -0.00 and is trimmed to -0; the sign is dropped.
    if (s == "-0") s = "0";
    return s;
}

std::string SeriesColour(size_t index) {
    static const char* const kColours[] = {"#d6336c", "#1c7ed6", "#37b24d", "#f59f00",
                                           "#7048e8", "#0ca678", "#e8590c", "#495057",
                                           "#ae3ec9", "#1098ad", "#74b816", "#c92a2a"};
    // There are twelve colours, so the thirteenth series takes the first one again.
    return kColours[index % (sizeof kColours / sizeof kColours[0])];
}

std::string HeatMap(const std::vector<std::string>& rows, const std::vector<std::string>& columns,
                    const std::vector<std::vector<HeatCell>>& cells, std::string_view rowTitle,
                    std::string_view columnTitle) {
    // Shares 720 pixels among the columns within limits: 10 columns get 64 each, 20 get 36, and 24
    // or more get 30, so a wide table makes a wider chart. The inner floor of 1 covers an empty
    // column list.
    const double cellW = std::clamp(720.0 / std::max<size_t>(1, columns.size()), 30.0, 64.0);
    // Past 40 rows the cells become too low for text, which turns off the cell text and leaves a
    // label on every fifth row and the last.
    const double cellH = rows.size() > 40 ? 12 : 22;
    const double left = 80, top = 40;
    const double width = left + cellW * columns.size() + 10;
    const double height = top + cellH * rows.size() + 10;
    std::string s = Open(width, height, std::string(rowTitle) + " by " + std::string(columnTitle));
    s += Text(left + cellW * columns.size() / 2, 12, columnTitle, "text-anchor=\"middle\"");
    s += Text(4, 12, rowTitle);
    for (size_t c = 0; c < columns.size(); ++c)
        s += Text(left + cellW * (c + 0.5), top - 8, columns[c], "text-anchor=\"middle\"");
    const size_t every = cellH < 14 ? 5 : 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        const double y = top + cellH * r;
        if (r % every == 0 || r + 1 == rows.size())
            s += Text(left - 6, y + cellH / 2 + 4, rows[r], "text-anchor=\"end\"");
        for (size_t c = 0; c < columns.size(); ++c) {
            // `cells` may have fewer rows or columns than the labels; a cell beyond its end is
            // drawn grey without a tip. One that exists but has no value is grey too, yet keeps
            // its tip and text.
            const HeatCell* cell = r < cells.size() && c < cells[r].size() ? &cells[r][c] : nullptr;
            const bool has = cell && cell->value;
            s += "<rect x=\"" + Px(left + cellW * c) + "\" y=\"" + Px(y) + "\" width=\"" +
                 Px(cellW - 1) + "\" height=\"" + Px(cellH - 1) + "\" fill=\"" +
                 (has ? HeatColour(*cell->value) : std::string("#dee2e6")) + "\">";
            if (cell) s += "<title>" + Escape(cell->title) + "</title>";
            s += "</rect>";
            if (cell && !cell->text.empty() && cellH >= 14)
                s += Text(left + cellW * (c + 0.5), y + cellH / 2 + 4, cell->text,
                          "text-anchor=\"middle\" class=\"cell\"");
        }
    }
    return s + "</svg>";
}

std::string Bars(const std::vector<std::string>& categories, const std::vector<Series>& series,
                 std::string_view yTitle, bool stacked, const std::vector<Rule>& rules) {
    // Room for each category's label when there are few, and for its bars when there are many.
    const double perCategory =
        std::max(categories.size() <= 8 ? 110.0 : 0.0, stacked ? 12.0 : 8.0 * series.size() + 6);
    const double plotW = std::clamp(categories.size() * perCategory, 300.0, 900.0);
    const double plotH = 220;
    double top = MaxOf(series, stacked, categories.size());
    // Rules count towards the top, so one above the tallest bar still falls inside the plot.
    for (const Rule& r : rules) top = std::max(top, r.value);
    top = NiceCeiling(top);
    std::string s = Open(kLeft + plotW + kRight, kTop + plotH + kBottom, yTitle);
    s += Axis(plotW, plotH, top, yTitle);
    const double step = categories.empty() ? 0 : plotW / categories.size();
    const double groupW = step * 0.8;
    // Groups fill 80% of a step, with 10% left free on either side. Stacked bars take the whole
    // group width.
    const double barW = stacked || series.empty() ? groupW : groupW / series.size();
    for (size_t c = 0; c < categories.size(); ++c) {
        // Sum of the values already stacked in this category. With 3 then 5 the top is 8: the
        // first bar is 82.5 high, and the second, 137.5 high, starts on it and ends at the plot's
        // top edge.
        double base = 0;
        for (size_t i = 0; i < series.size(); ++i) {
            const Series& ser = series[i];
            // A side-by-side bar's place comes from its series index, so a missing value leaves
            // its slot empty and the others stay put.
            if (c >= ser.values.size() || !ser.values[c]) continue;
            const double v = *ser.values[c];
            const double h = plotH * v / top;
            const double x = kLeft + step * c + step * 0.1 + (stacked ? 0 : barW * i);
            const double y = kTop + plotH - h - (stacked ? plotH * base / top : 0);
            if (stacked) base += v;
            s += "<rect x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" width=\"" +
                 Px(std::max(barW - 0.5, 0.5)) + "\" height=\"" + Px(h) + "\" fill=\"" +
                 (ser.colour.empty() ? SeriesColour(i) : ser.colour) + "\"><title>" +
                 Escape(categories[c] + " " + ser.name + ": " + Number(v)) + "</title></rect>";
        }
    }
    // Drawn after the bars, since later SVG elements paint over earlier ones.
    s += Rules(rules, plotW, plotH, top);
    s += CategoryLabels(categories, plotW, plotH);
    // A lone series with rules gets no legend, which leaves the right margin to the rule labels.
    if (series.size() > 1 || rules.empty()) s += Legend(series, kLeft + plotW + 12);
    return s + "</svg>";
}

std::string Lines(const std::vector<std::string>& categories, const std::vector<Series>& series,
                  std::string_view yTitle, std::optional<double> yMax,
                  const std::vector<Rule>& rules) {
    const double plotW = std::clamp(categories.size() * 9.0, 300.0, 900.0);
    const double plotH = 220;
    double highest = MaxOf(series, false, categories.size());
    for (const Rule& r : rules) highest = std::max(highest, r.value);
    // A given yMax replaces the computed top, rules included, and must be above zero because the
    // points are divided by it.
    const double top = yMax ? *yMax : NiceCeiling(highest);
    // With rules their labels take the right margin and the legend goes beyond them.
    const double legendX = kLeft + plotW + 12 + (rules.empty() ? 0 : 110);
    // Without rules this comes to kLeft + plotW + kRight, the width Bars uses; with them it is 110
    // more.
    std::string s = Open(legendX + kRight - 12, kTop + plotH + kBottom, yTitle);
    s += Axis(plotW, plotH, top, yTitle);
    const double step = categories.empty() ? 0 : plotW / categories.size();
    for (size_t i = 0; i < series.size(); ++i) {
        const Series& ser = series[i];
        const std::string colour = ser.colour.empty() ? SeriesColour(i) : ser.colour;
        std::string path, dots;
        // Tells whether the line is down. A missing value lifts it, so the next point starts a new
        // piece instead of bridging the gap: 1, none, 3, 4 gives move, move, line.
        bool pen = false;
        for (size_t c = 0; c < categories.size(); ++c) {
            if (c >= ser.values.size() || !ser.values[c]) {
                pen = false;
                continue;
            }
            const double x = kLeft + step * (c + 0.5);
            // A value above the top is drawn on the top edge, while its tip still tells the real
            // figure.
            const double y = kTop + plotH - plotH * std::min(*ser.values[c], top) / top;
            path += (pen ? "L" : "M") + Px(x) + " " + Px(y);
            pen = true;
            dots += "<circle cx=\"" + Px(x) + "\" cy=\"" + Px(y) + "\" r=\"2.5\" fill=\"" + colour +
                    "\"><title>" +
                    Escape(categories[c] + " " + ser.name + ": " + Number(*ser.values[c])) +
                    "</title></circle>";
        }
        if (!path.empty())
            s += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour +
                 "\" stroke-width=\"1.5\"/>";
        // Dots go over the line, and a point between two gaps is visible only by its dot.
        s += dots;
    }
    s += Rules(rules, plotW, plotH, top);
    s += CategoryLabels(categories, plotW, plotH);
    s += Legend(series, legendX);
    return s + "</svg>";
}

std::string Timeline(const std::vector<Lane>& lanes, const std::vector<MarkKind>& kinds) {
    // Starting at 1 makes the axis at least ten seconds long, even with no lanes, so dividing by
    // `top` is sound.
    double longest = 1;
    for (const Lane& l : lanes) longest = std::max(longest, l.length);
    // The axis to the next ten seconds past the longest lane.
    const double top = std::ceil(longest / 10) * 10;
    const double left = 70, plotW = 760, laneH = 34, head = 24;
    const double width = left + plotW + 110;
    // The last term is the legend's height, five kinds to a row, rounded up: 5 kinds take one row,
    // 6 take two.
    const double height = head + laneH * lanes.size() + 30 + 20 * ((kinds.size() + 4) / 5);
    std::string s = Open(width, height, "run timeline");
    for (int i = 0; i <= 10; ++i) {
        const double x = left + plotW * i / 10;
        s += "<line x1=\"" + Px(x) + "\" x2=\"" + Px(x) + "\" y1=\"" + Px(head - 4) + "\" y2=\"" +
             Px(head + laneH * lanes.size()) + "\" class=\"grid\"/>";
        s += Text(x, head - 8, Number(top * i / 10, 0) + " s", "text-anchor=\"middle\"");
    }
    // Finds the legend entry by name. A mark whose kind is not listed gets null and is drawn as a
    // grey dot.
    auto colourOf = [&](const std::string& kind) -> const MarkKind* {
        for (const MarkKind& k : kinds)
            if (k.name == kind) return &k;
        return nullptr;
    };
    for (size_t r = 0; r < lanes.size(); ++r) {
        const Lane& lane = lanes[r];
        const double y = head + laneH * r + laneH / 2;
        s += Text(left - 6, y + 4, lane.label, "text-anchor=\"end\"");
        const double end = left + plotW * lane.length / top;
        s += "<line x1=\"" + Px(left) + "\" x2=\"" + Px(end) + "\" y1=\"" + Px(y) + "\" y2=\"" +
             Px(y) + "\" class=\"lane\"/>";
        s += Text(end + 6, y + 4, lane.outcome, "class=\"outcome\"");
        for (const Mark& m : lane.marks) {
            const MarkKind* k = colourOf(m.kind);
            const std::string colour = k ? k->colour : "#495057";
            // Held to the axis, not to the lane's own length, so a mark later than the lane's end
            // appears beyond its line.
            const double x = left + plotW * std::clamp(m.at, 0.0, top) / top;
            const std::string tip = "<title>" + Escape(m.title) + "</title>";
            if (k && k->tall)
                s += "<rect x=\"" + Px(x - 2) + "\" y=\"" + Px(y - 12) +
                     "\" width=\"4\" height=\"24\" fill=\"" + colour + "\">" + tip + "</rect>";
            else
                s += "<circle cx=\"" + Px(x) + "\" cy=\"" + Px(y) + "\" r=\"4.5\" fill=\"" +
                     colour + "\" fill-opacity=\"0.85\">" + tip + "</circle>";
        }
    }
    const double legendY = head + laneH * lanes.size() + 24;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Column by remainder, row by whole division: entry 7 stands in the third column of the
        // second row, at x = 370.
        const double x = left + 150 * (i % 5), y = legendY + 20 * (i / 5);
        s += "<circle cx=\"" + Px(x) + "\" cy=\"" + Px(y - 4) + "\" r=\"5\" fill=\"" +
             kinds[i].colour + "\"/>";
        s += Text(x + 10, y, kinds[i].name);
    }
    return s + "</svg>";
}

}  // namespace svg
