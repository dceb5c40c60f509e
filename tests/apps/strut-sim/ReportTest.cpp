// The reports: a small balance report's page is checked against the JSON lines it was drawn
// from (and those against the bot's own run and the game's analytics), and the analytics
// reader counts and names every line it cannot use while it reads the rest.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/strut-sim/report/AnalyticsReport.h"
#include "apps/strut-sim/report/BalanceReport.h"
#include "platform/storage/Json.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

namespace {
namespace fs = std::filesystem;

std::vector<Json> Lines(const fs::path& p) {
    std::vector<Json> out;
    std::istringstream in(ReadAll(p));
    for (std::string line; std::getline(in, line);) {
        Json j;
        JsonError e;
        EXPECT_TRUE(Json::Parse(line, j, e)) << p << ": " << line;
        out.push_back(j);
    }
    return out;
}

// The rows of the page's table with this id, cells as text (the page escapes nothing in them
// that the tests look at).
std::vector<std::vector<std::string>> TableRows(const std::string& html, const std::string& id) {
    std::vector<std::vector<std::string>> rows;
    const size_t at = html.find("<table id=\"" + id + "\">");
    if (at == std::string::npos) return rows;
    const size_t end = html.find("</table>", at);
    size_t pos = html.find("</tr>", at) + 5;  // past the header
    while (true) {
        const size_t tr = html.find("<tr>", pos);
        if (tr == std::string::npos || tr > end) break;
        const size_t trEnd = html.find("</tr>", tr);
        std::vector<std::string> row;
        for (size_t td = html.find("<td>", tr); td != std::string::npos && td < trEnd;
             td = html.find("<td>", td + 4)) {
            const size_t close = html.find("</td>", td);
            row.push_back(html.substr(td + 4, close - td - 4));
        }
        rows.push_back(std::move(row));
        pos = trEnd + 5;
    }
    return rows;
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kSim = std::string(STRUT_BINARY_DIR) + "/apps/strut-sim/strut-sim";

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-report-test"); }
    void TearDown() override { folder_.Remove(); }
    fs::path Dir() const { return folder_.path(); }
    TempDataFolder folder_;
};

TEST_F(ReportTest, ASmallReportsFiguresAreThoseOfTheLinesItCameFrom) {
    const fs::path out = Dir() / "report";
    ASSERT_EQ(
        Shell(kSim + " report --levels 1-6 --skills 0.2,1 --seed 4 --timeline-levels 2 --out " +
              out.string() + " >" + (Dir() / "said.txt").string()),
        0);
    const std::string said = ReadAll(Dir() / "said.txt");
    EXPECT_TRUE(said.ends_with("strut-sim: the balance report is at " +
                               (out / "report.html").string() + "\n"))
        << said;
    const std::string html = ReadAll(out / "report.html");

    for (const char* skill : {"0.2", "1"}) {
        SCOPED_TRACE(skill);
        // The report's lines are the bot's, byte for byte, as `strut-sim bot` prints them.
        ASSERT_EQ(Shell(kSim + " bot --levels 1-6 --seed 4 --skill " + skill + " >" +
                        (Dir() / "bot.txt").string()),
                  0);
        const fs::path botFile = out / ("bot-skill-" + std::string(skill) + ".jsonl");
        EXPECT_EQ(ReadAll(botFile), ReadAll(Dir() / "bot.txt"));

        std::vector<Json> bot = Lines(botFile);
        ASSERT_FALSE(bot.empty());
        const Json summary = bot.back();
        bot.pop_back();
        ASSERT_TRUE(summary.Find("summary"));
        const std::vector<Json> facts =
            Lines(out / ("levels-skill-" + std::string(skill) + ".jsonl"));
        ASSERT_EQ(facts.size(), bot.size());

        // The facts follow the bot's levels, and the balance moves by just what they say.
        double balance = 0;
        int shown = 0, taken = 0;
        for (size_t i = 0; i < bot.size(); ++i) {
            EXPECT_EQ(facts[i].Find("level")->asInt(), bot[i].Find("level")->asInt());
            balance += facts[i].Find("earned")->asDouble() - facts[i].Find("spent")->asDouble();
            EXPECT_EQ(balance, bot[i].Find("gems")->asDouble()) << "level line " << i + 1;
            for (const auto& [name, o] : facts[i].Find("offers")->asObject()) {
                EXPECT_LE(o.Find("taken")->asInt(), o.Find("shown")->asInt()) << name;
                EXPECT_LE(o.Find("paid")->asInt(), o.Find("taken")->asInt()) << name;
                shown += static_cast<int>(o.Find("shown")->asInt());
                taken += static_cast<int>(o.Find("taken")->asInt());
            }
        }
        EXPECT_GT(shown, 0);
        // Every rewarded advertisement taken is one the game itself logged.
        const std::string analytics =
            ReadAll(out / "analytics" / ("skill-" + std::string(skill) + "-run-1.jsonl"));
        int logged = 0;
        for (size_t at = analytics.find("\"rv_start\""); at != std::string::npos;
             at = analytics.find("\"rv_start\"", at + 1))
            ++logged;
        EXPECT_EQ(taken, logged);

        // The win-rate table: each level's column for this skill against the summary.
        const size_t column = std::string(skill) == "0.2" ? 1 : 2;
        const auto winRows = TableRows(html, "win-rate-figures");
        ASSERT_EQ(winRows.size(), 6u);
        for (const auto& row : winRows) {
            const Json* level = summary.Find("perLevel")->Find(row[0]);
            EXPECT_EQ(row[column], level
                                       ? std::to_string(level->Find("won")->asInt()) + "/" +
                                             std::to_string(level->Find("played")->asInt()) + " won"
                                       : "not played")
                << "level " << row[0];
        }
        // The event table against the summary's own tally.
        for (const auto& row : TableRows(html, "events-figures")) {
            const Json* e = summary.Find("perEvent")->Find(row[0]);
            EXPECT_EQ(row[column], e ? std::to_string(e->Find("won")->asInt()) + "/" +
                                           std::to_string(e->Find("played")->asInt())
                                     : "-")
                << row[0];
        }
        // Time per level: the mean of the lines' seconds.
        std::map<std::string, std::pair<double, int>> seconds;
        for (const Json& l : bot) {
            auto& s = seconds[std::to_string(l.Find("level")->asInt())];
            s.first += l.Find("seconds")->asDouble();
            ++s.second;
        }
        for (const auto& row : TableRows(html, "time-figures"))
            if (seconds.count(row[0])) {
                const auto [sum, n] = seconds[row[0]];
                char expect[32];
                std::snprintf(expect, sizeof expect, "%.1f", sum / n);
                std::string e = expect;
                if (e.ends_with(".0")) e.resize(e.size() - 2);
                EXPECT_EQ(row[column], e) << "level " << row[0];
            }
    }

    // The ads table adds up both skills' facts.
    int shownAll = 0;
    for (const char* skill : {"0.2", "1"})
        for (const Json& f : Lines(out / ("levels-skill-" + std::string(skill) + ".jsonl")))
            for (const auto& [name, o] : f.Find("offers")->asObject())
                shownAll += static_cast<int>(o.Find("shown")->asInt());
    int shownTable = 0;
    for (const auto& row : TableRows(html, "ads-figures")) shownTable += std::stoi(row[1]);
    EXPECT_EQ(shownTable, shownAll);

    // The timeline: a lane per level line of its run, and its marks in the table.
    const std::vector<Json> timeline = Lines(out / "timeline.jsonl");
    int lanes = 0, marks = 0;
    for (const Json& j : timeline) {
        if (j.Find("mark"))
            ++marks;
        else if (!j.Find("summary"))
            ++lanes;
    }
    EXPECT_EQ(lanes, 2);
    EXPECT_GT(marks, 2);
    EXPECT_EQ(TableRows(html, "timeline-figures").size(), static_cast<size_t>(marks));
    EXPECT_NE(html.find("<h2>Errors and stuck levels</h2>\n<p class=\"note\">None.</p>"),
              std::string::npos)
        << "a clean sweep lists no problems";
}

TEST_F(ReportTest, DamagedAnalyticsLinesAreCountedAndNamedAndTheRestIsRead) {
    const fs::path file = Dir() / "analytics.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        out << R"({"sdk":"app","kind":"event","name":"level_start_1_1"})"
               "\n"       // 1
            << "\n"       // 2 empty
            << "   \t\n"  // 3 empty
            << R"({"sdk":"app","kind":"event","name":"level_complete_1_1","is_fail":0})"
               "\n"
            << R"({"sdk":"app","kind":"event","name":"level_start_1_2"})"
               "\r\n"  // 5, CRLF
            << R"({"sdk":"app","kind":"event","name":"level_complete_1_2","is_fail":0})"
               "\n"
            << "{\"name\":\"level_start_2_1\"\n"  // 7 cut off
            << "[1,2,3]\n"                        // 8 not an object
            << R"({"sdk":"app","kind":"event"})"
               "\n"                  // 9 no name
            << "\xff\xfe garbage\n"  // 10
            << R"({"name":"level_start_2_1"})"
               "\n"  // 11
            << R"({"name":"level_complete_2_1","is_fail":1})"
               "\n"  // event lost
            << R"({"name":"rv_start","placement":"Revive"})"
               "\n"
            << R"({"name":"level_start_2_1"})"
               "\n"
            << R"({"name":"level_complete_2_1","is_fail":0})"
               "\n"  // event won
            << R"({"name":"level_start_2_2"})"
               "\n"
            << R"({"name":"level_complete_2_2","is_fail":1})"
               "\n"  // finish lost
            << R"({"sdk":"game","kind":"progression","name":"level_2_2","status":"Fail"})"
               "\n"
            << R"({"name":"int_complete"})"
               "\n"
            << R"({"name":"level_start_3_1"})";  // 20, no newline at the end: still read
    }
    const AnalyticsFigures f =
        AnalyticsReport::Read({file.string(), (Dir() / "missing.jsonl").string(), Dir().string()});
    EXPECT_EQ(f.lines, 20);
    EXPECT_EQ(f.empty, 2);
    EXPECT_EQ(f.damaged, 4);
    EXPECT_EQ(f.events, 14);
    const std::string p = file.string();
    const std::vector<std::string> expect = {p + ":2: empty line", p + ":3: empty line"};
    ASSERT_EQ(f.unread.size(), 6u);
    EXPECT_EQ(f.unread[0], expect[0]);
    EXPECT_EQ(f.unread[1], expect[1]);
    EXPECT_TRUE(f.unread[2].starts_with(p + ":7: not JSON")) << f.unread[2];
    EXPECT_EQ(f.unread[3], p + ":8: not an object but an array");
    EXPECT_EQ(f.unread[4], p + ":9: no event name");
    EXPECT_TRUE(f.unread[5].starts_with(p + ":10: not JSON")) << f.unread[5];
    ASSERT_EQ(f.fileProblems.size(), 2u);
    EXPECT_EQ(f.fileProblems[0], (Dir() / "missing.jsonl").string() + ": no such file");

    // What was read still adds up: level 1 won with its event; level 2 started three times
    // (the cut-off line is not one of them): its event lost, then won, then the finish lost;
    // level 3 started and left.
    ASSERT_TRUE(f.levels.count(1) && f.levels.count(2) && f.levels.count(3));
    EXPECT_EQ(f.levels.at(1).starts, 1);
    EXPECT_EQ(f.levels.at(1).completes, 1);
    EXPECT_EQ(f.levels.at(1).eventsWon, 1);
    EXPECT_EQ(f.levels.at(2).starts, 2);
    EXPECT_EQ(f.levels.at(2).fails, 2);
    EXPECT_EQ(f.levels.at(2).eventsLost, 1);
    EXPECT_EQ(f.levels.at(2).eventsWon, 1);
    EXPECT_EQ(f.levels.at(2).rewarded, 1);
    EXPECT_EQ(f.levels.at(2).interstitials, 1);
    EXPECT_EQ(f.levels.at(3).unfinished, 1);
    EXPECT_EQ(f.levels.at(3).lastLevel, 1);
    EXPECT_EQ(f.rewardedByPlacement.at("Revive"), 1);

    // Through the binary: the page is written all the same, names the lines, and the exit status
    // says some were left out.
    const fs::path page = Dir() / "page.html";
    EXPECT_EQ(Shell(kSim + " analytics " + file.string() + " --out " + page.string() +
                    " >/dev/null 2>" + (Dir() / "err.txt").string()),
              1);
    const std::string html = ReadAll(page);
    EXPECT_NE(html.find(p + ":9: no event name"), std::string::npos);
    EXPECT_NE(ReadAll(Dir() / "err.txt").find("2 empty and 4 damaged lines"), std::string::npos);
    EXPECT_EQ(Shell(kSim + " analytics >/dev/null 2>&1"), 2);
}

TEST_F(ReportTest, BadReportArgumentsAreRefusedWithTheirReason) {
    const fs::path err = Dir() / "err.txt";
    const struct {
        const char* args;
        const char* reason;
    } cases[] = {
        {"--skills 1.5", "--skills takes skills from 0 to 1"},
        {"--skills 0.1-0.5/0", "--skills takes skills from 0 to 1"},
        {"--skills 0.2,,0.4", "--skills takes skills from 0 to 1"},
        {"--levels 9-3", "--levels takes A-B"},
        {"--jobs 0", "--jobs takes a whole number from 1 to 256"},
        {"--timeline-levels 51", "--timeline-levels takes a whole number from 1 to 50"},
        {"--colour red", "unknown option --colour"},
        {"--out", "missing the value of --out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Shell(kSim + " report --out " + (Dir() / "never").string() + " " + c.args +
                        " >/dev/null 2>" + err.string()),
                  2);
        EXPECT_NE(ReadAll(err).find(c.reason), std::string::npos) << ReadAll(err);
    }
    EXPECT_FALSE(fs::exists(Dir() / "never"));
}

}  // namespace
