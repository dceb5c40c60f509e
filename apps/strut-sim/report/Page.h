#pragma once
#include <string>
#include <string_view>
#include <vector>

// One self-contained HTML page of charts: the style is inline, the charts are inline SVG, and
// nothing is fetched (a content security policy forbids any load from outside the file). Each
// chart sits in a section with a heading, a line saying what it shows, and its figures as a
// table that opens under it.
class Page {
  public:
    explicit Page(std::string title, std::string subtitle);

    // A table: a header row and rows of cells, all text (escaped when written).
    struct Table {
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> rows;
    };

    void Section(std::string_view id, std::string_view heading, std::string_view note,
                 std::string svg, const Table& figures = {});
    // A plain paragraph or a list of lines, such as the lines a reader could not use.
    void Notes(std::string_view id, std::string_view heading,
               const std::vector<std::string>& lines);

    std::string Html() const;
    // Writes the page whole (to a temporary name first, then renamed over the path); false with
    // a reason otherwise.
    bool Write(const std::string& path, std::string& why) const;

    static std::string TableHtml(const Table& table, std::string_view id);

  private:
    std::string title_, subtitle_, body_;
};
