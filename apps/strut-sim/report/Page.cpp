/*
 * Builds one self-contained HTML page by appending text. Section and Notes each add a finished
 * block to the shared body_ string, so blocks appear in the order of the calls. Html wraps
 * whatever body_ holds at that moment in the head, styles and title, and Write hands that text to
 * AtomicFile, so sections must be added before writing.
 */
#include "apps/strut-sim/report/Page.h"

#include "apps/strut-sim/report/Svg.h"
#include "platform/storage/AtomicFile.h"

namespace {
// Everything inline; the policy makes the browser refuse any fetch, should a chart ever try one.
constexpr const char* kHead =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'; img-src data:\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<link rel=\"icon\" href=\"data:,\">\n";
// The svg rules reach inside the inline charts, so class names such as cell, grid and lane must
// match those in the chart markup; a name with no rule here just loses its styling.
constexpr const char* kStyle =
    "<style>\n"
    "body{font:14px/1.4 system-ui,sans-serif;margin:24px auto;max-width:1180px;padding:0 16px;"
    "color:#212529;background:#fff}\n"
    "h1{font-size:24px;margin:0 0 4px;color:#c2255c}h2{font-size:17px;margin:28px 0 2px}\n"
    ".sub{color:#495057;margin:0 0 12px}.note{color:#495057;margin:2px 0 8px}\n"
    "section{border-top:1px solid #dee2e6;padding-top:4px}\n"
    "svg{display:block;max-width:100%;height:auto;font:11px system-ui,sans-serif}\n"
    "svg text{fill:#343a40}svg .cell{fill:#212529;font-size:10px}\n"
    "svg .grid{stroke:#e9ecef}svg .rule{stroke:#212529;stroke-dasharray:4 3}\n"
    "svg .rule-label{font-size:10px}svg .lane{stroke:#adb5bd;stroke-width:6}\n"
    "svg .outcome{font-weight:600}\n"
    "details{margin:6px 0}summary{cursor:pointer;color:#1c7ed6}\n"
    "table{border-collapse:collapse;font-size:12px;margin-top:4px}"
    "th,td{border:1px solid #dee2e6;padding:2px 6px;text-align:right}th{background:#f1f3f5}\n"
    "ul.problems{color:#c92a2a}\n"
    "</style>\n";
}  // namespace

Page::Page(std::string title, std::string subtitle)
    : title_(std::move(title)), subtitle_(std::move(subtitle)) {}

// Cells are written as they come, with no check of a row's length against the header, so a short
// row leaves its last columns without cells.
std::string Page::TableHtml(const Table& table, std::string_view id) {
    std::string s = "<table id=\"" + svg::Escape(id) + "\"><tr>";
    for (const std::string& h : table.header) s += "<th>" + svg::Escape(h) + "</th>";
    s += "</tr>\n";
    for (const auto& row : table.rows) {
        s += "<tr>";
        for (const std::string& cell : row) s += "<td>" + svg::Escape(cell) + "</td>";
        s += "</tr>\n";
    }
    return s + "</table>";
}

// The chart goes in as raw markup, since escaping would show its tags as text; the other strings
// are plain text and are escaped here.
void Page::Section(std::string_view id, std::string_view heading, std::string_view note,
                   std::string chart, const Table& figures) {
    body_ += "<section id=\"" + svg::Escape(id) + "\">\n<h2>" + svg::Escape(heading) +
             "</h2>\n<p class=\"note\">" + svg::Escape(note) + "</p>\n" + chart + "\n";
    // An empty header leaves the table out, even if there are rows. The table's id derives from
    // the section's: "gems" gives "gems-figures". The details element folds without script, which
    // the page's policy would block.
    if (!figures.header.empty())
        body_ += "<details><summary>Figures</summary>" +
                 TableHtml(figures, std::string(id) + "-figures") + "</details>\n";
    body_ += "</section>\n";
}

void Page::Notes(std::string_view id, std::string_view heading,
                 const std::vector<std::string>& lines) {
    body_ += "<section id=\"" + svg::Escape(id) + "\">\n<h2>" + svg::Escape(heading) + "</h2>\n";
    // An empty list still gets its section, saying "None.", so a reader can tell it from one left
    // out.
    if (lines.empty()) {
        body_ += "<p class=\"note\">None.</p>\n";
    } else {
        body_ += "<ul class=\"problems\">\n";
        for (const std::string& l : lines) body_ += "<li>" + svg::Escape(l) + "</li>\n";
        body_ += "</ul>\n";
    }
    body_ += "</section>\n";
}

// The policy in kHead must stay ahead of the styles, as a meta policy does not govern what
// precedes it. Nothing is changed here, so repeated calls give the same text.
std::string Page::Html() const {
    return std::string(kHead) + "<title>" + svg::Escape(title_) + "</title>\n" + kStyle +
           "</head>\n<body>\n<h1>" + svg::Escape(title_) + "</h1>\n<p class=\"sub\">" +
           svg::Escape(subtitle_) + "</p>\n" + body_ + "</body>\n</html>\n";
}

bool Page::Write(const std::string& path, std::string& why) const {
    return AtomicFile::Write(path, Html(), why);
}
