/*
 * Turns players' analytics lines into one page of counts. Read walks each file line by line, sorts
 * its lines into empty, damaged and event lines, and hands the events in file order to a Player, a
 * small state machine that writes into the shared AnalyticsFigures. Order matters there: an
 * attempt's result is held back until the next first-stretch start or the end of the file, so
 * Close has to run once more after the last line. Draw works from the figures alone. Run joins the
 * two, writes the page and turns what was left out into the exit status.
 */
#include "apps/strut-sim/report/AnalyticsReport.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "apps/strut-sim/report/Svg.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/Json.h"

namespace {
// "level_start_4_1" -> {4, 1} for prefix "level_start_"; nothing for any other name.
std::optional<std::pair<int, int>> LevelOf(std::string_view name, std::string_view prefix) {
    // substr clamps its length, so a name shorter than the prefix compares unequal instead of
    // being read past its end.
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    // Takes the leading digits off the front of s, nine at most, so the value stays at or below
    // 999999999 and fits an int. A tenth digit is left in place and then fails the test for '_' or
    // for the end of the name, so an overlong number rejects the whole name rather than being cut
    // short.
    auto number = [](std::string_view& s) -> std::optional<int> {
        long v = 0;
        size_t i = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < 9) v = v * 10 + (s[i++] - '0');
        if (i == 0) return std::nullopt;
        s.remove_prefix(i);
        return static_cast<int>(v);
    };
    const std::optional<int> level = number(name);
    if (!level || name.empty() || name[0] != '_') return std::nullopt;
    name.remove_prefix(1);
    const std::optional<int> stretch = number(name);
    // The name must end right after the second number, and levels count from 1 because Player
    // keeps 0 in `current` for no open attempt. "level_start_0_1" and "level_start_4_1_x" both
    // give nothing, while a stretch of 0 is let through.
    if (!stretch || !name.empty() || *level < 1) return std::nullopt;
    return std::pair{*level, *stretch};
}

// One player's file read in order: each first-stretch start opens an attempt at a level, and the
// attempt's last complete event says how it ended.
struct Player {
    // The totals shared by the players of all files. The other fields belong to one file and start
    // afresh with the next.
    AnalyticsFigures& figures;
    // Levels this player has opened. Event uses it to count a player once per level however often
    // the level is started again, and Read takes the highest key from it at the end.
    std::map<int, bool> started;
    int current = 0;  // the level of the open attempt, 0 for none
    enum class End { None, Completed, Failed } end = End::None;
    // A failed stretch waits for the next line: the finish's failure comes with a progression
    // event of status Fail, an event's failure without one.
    std::optional<std::pair<int, int>> failPending;
    std::optional<std::pair<int, int>> wonPending;  // a won stretch: an event if a start follows

    // Books the open attempt as exactly one of completed, failed or unfinished, so a level's
    // starts equal the sum of the three once the file is closed. A failure still waiting is
    // settled first, as a lost event, since nothing came that marks it as the finish's. With no
    // attempt open it adds nothing, which makes it harmless at the first start and on a file
    // without starts.
    void Close() {
        ResolveFail(false);
        wonPending.reset();
        if (!current) return;
        AnalyticsFigures::Level& l = figures.levels[current];
        if (end == End::Completed)
            ++l.completes;
        else if (end == End::Failed)
            ++l.fails;
        else
            ++l.unfinished;
        current = 0;
        end = End::None;
    }
    // With `finish` true the failure is dropped without being counted. Clearing failPending on
    // both paths means one failure is counted at most once, though Event and then Close may both
    // come here for the same line.
    void ResolveFail(bool finish) {
        if (!failPending) return;
        if (!finish) ++figures.levels[failPending->first].eventsLost;
        failPending.reset();
    }
    void Event(const Json& j, const std::string& name) {
        const Json* kind = j.Find("kind");
        const Json* status = j.Find("status");
        const bool progressionFail =
            kind && kind->asString() == "progression" && status && status->asString() == "Fail";
        // After a failed "level_complete_4_1" the waiting pair is {4, 1}, and a progression Fail
        // named exactly "level_4_1" marks it as the finish's; that event is then used up. Any
        // other event settles the failure as a lost event and goes on to be handled as usual
        // below.
        if (failPending) {
            const std::string expect = "level_" + std::to_string(failPending->first) + "_" +
                                       std::to_string(failPending->second);
            if (progressionFail && name == expect) {
                ResolveFail(true);
                return;
            }
            ResolveFail(false);
        }
        if (auto s = LevelOf(name, "level_start_")) {
            if (s->second == 1) {
                // The old attempt is closed before `current` moves on, otherwise its result would
                // be booked on the new level.
                Close();
                current = s->first;
                AnalyticsFigures::Level& l = figures.levels[current];
                ++l.starts;
                if (!started[current]) {
                    started[current] = true;
                    ++l.players;
                }
            } else if (wonPending && wonPending->first == s->first &&
                       wonPending->second + 1 == s->second) {
                // A completed 4_1 followed by a start of 4_2 matches, since 1 + 1 == 2, and level
                // 4 gains a won event; a start of 4_3 or 5_2 would not. The wait is dropped below
                // in either case, so one won stretch gives at most one won event.
                ++figures.levels[s->first].eventsWon;
            }
            wonPending.reset();
            return;
        }
        if (auto c = LevelOf(name, "level_complete_")) {
            wonPending.reset();
            if (c->first != current) return;  // a level's end without its start: not counted
            const Json* fail = j.Find("is_fail");
            const bool failed = fail && fail->asInt() == 1;
            // Each later complete event of the attempt overwrites this: 4_1 completed and then 4_2
            // failed leaves Failed.
            end = failed ? End::Failed : End::Completed;
            // On levels divisible by five a failed stretch still ends the attempt as failed but
            // leaves nothing waiting: level 10 gains no lost event from it, where level 9 may.
            if (failed && c->first % 5 != 0)
                failPending = c;
            else if (!failed)
                wonPending = c;
            return;
        }
        if (name == "rv_start") {
            const Json* p = j.Find("placement");
            ++figures.rewardedByPlacement[p && p->isString() ? p->asString() : "none"];
            // `current` stays set after a complete event until the next first-stretch start, so an
            // advertisement between two levels counts for the level just played. Before the first
            // start it goes into the overall totals alone.
            if (current) ++figures.levels[current].rewarded;
        } else if (name == "int_complete") {
            ++figures.interstitials;
            if (current) ++figures.levels[current].interstitials;
        }
    }
};

// Keeps the first kMaxNamed lines. The empty and damaged counts run on past that, and Draw works
// out the unnamed rest from the difference.
void Name(AnalyticsFigures& f, const std::string& file, size_t line, const std::string& why) {
    if (f.unread.size() < AnalyticsFigures::kMaxNamed)
        f.unread.push_back(file + ":" + std::to_string(line) + ": " + why);
}
}  // namespace

AnalyticsFigures AnalyticsReport::Read(const std::vector<std::string>& files) {
    AnalyticsFigures f;
    for (const std::string& path : files) {
        ++f.files;
        std::string text, why;
        const FileRead::Result read = FileRead::Whole(path, kMaxFileBytes, text, why);
        if (read != FileRead::Result::Read) {
            f.fileProblems.push_back(path + ": " +
                                     (read == FileRead::Result::Missing ? "no such file" : why));
            continue;
        }
        ++f.players;
        Player player{f, {}, 0, Player::End::None, {}, {}};
        size_t start = 0, number = 0;
        // A final newline adds no empty line: "a\n" is one line, because start then equals the
        // size. A last line without a newline is still read, up to the end of the text.
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + start, end - start);
            start = end + 1;
            ++number;
            ++f.lines;
            // Without this a blank line ending in "\r\n" would pass the blank test below, as '\r'
            // is not among its characters, and be counted as damaged instead of empty.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.find_first_not_of(" \t") == std::string_view::npos) {
                ++f.empty;
                Name(f, path, number, "empty line");
                continue;
            }
            Json j;
            JsonError error;
            if (!Json::Parse(line, j, error)) {
                ++f.damaged;
                Name(f, path, number, "not JSON (" + error.ToString() + ")");
                continue;
            }
            const Json* name = j.isObject() ? j.Find("name") : nullptr;
            if (!name || !name->isString()) {
                // Valid JSON without a usable name is damaged too, so the line count stays the sum
                // of empty, damaged and events.
                ++f.damaged;
                Name(f, path, number,
                     j.isObject() ? std::string("no event name")
                                  : "not an object but " + std::string(Json::TypeName(j.type())));
                continue;
            }
            ++f.events;
            player.Event(j, name->asString());
        }
        player.Close();
        // The map is ordered by level number, so its last key is the highest level started. A file
        // that opened no attempt is left out.
        if (!player.started.empty()) ++f.levels[player.started.rbegin()->first].lastLevel;
    }
    return f;
}

Page AnalyticsReport::Draw(const AnalyticsFigures& f) {
    const int unread = f.empty + f.damaged;
    Page page("Strut analytics report",
              std::to_string(f.files) + " file" + (f.files == 1 ? "" : "s") + ", " +
                  std::to_string(f.events) + " events read from " + std::to_string(f.lines) +
                  " lines; " + std::to_string(f.empty) + " empty and " + std::to_string(f.damaged) +
                  " damaged lines left out" + (unread ? " (named at the end)." : "."));
    std::vector<std::string> names;
    for (const auto& [level, l] : f.levels) names.push_back(std::to_string(level));
    // Walks the levels in the same map order as `names`, so value i belongs to label i even where
    // level numbers have gaps.
    auto column = [&](auto field) {
        std::vector<std::optional<double>> v;
        for (const auto& [level, l] : f.levels) v.push_back(static_cast<double>(field(l)));
        return v;
    };

    Page::Table funnel{{"level", "players", "starts", "completes", "fails", "unfinished",
                        "last level of", "drop-off"},
                       {}};
    std::vector<std::optional<double>> dropOff;
    for (const auto& [level, l] : f.levels) {
        // With 40 players on a level and 8 of them stopping there, 100.0 * 8 / 40 gives 20 per
        // cent. The 100.0 keeps the division out of whole numbers.
        const double d = l.players ? 100.0 * l.lastLevel / l.players : 0;
        dropOff.push_back(d);
        funnel.rows.push_back({std::to_string(level), std::to_string(l.players),
                               std::to_string(l.starts), std::to_string(l.completes),
                               std::to_string(l.fails), std::to_string(l.unfinished),
                               std::to_string(l.lastLevel), svg::Number(d, 1) + "%"});
    }
    page.Section(
        "funnel", "Level funnel",
        "Per level: the starts of its first stretch, and how each attempt ended (the "
        "level completed, failed, or left with no result).",
        svg::Bars(names,
                  {{"starts", column([](auto& l) { return l.starts; }), "#adb5bd"},
                   {"completes", column([](auto& l) { return l.completes; }), "#37b24d"},
                   {"fails", column([](auto& l) { return l.fails; }), "#c92a2a"},
                   {"unfinished", column([](auto& l) { return l.unfinished; }), "#f59f00"}},
                  "attempts"),
        funnel);
    page.Section(
        "players", "Players reaching each level, and drop-off",
        "Players who started each level, and the share of them for whom it was the last "
        "level started (drop-off, per cent).",
        svg::Bars(names, {{"players", column([](auto& l) { return l.players; }), "#1c7ed6"}},
                  "players") +
            svg::Lines(names, {{"drop-off %", dropOff, "#d6336c"}}, "drop-off %", 100.0));

    Page::Table events{{"level", "won", "lost"}, {}};
    int won = 0, lost = 0;
    for (const auto& [level, l] : f.levels) {
        won += l.eventsWon;
        lost += l.eventsLost;
        if (l.eventsWon || l.eventsLost)
            events.rows.push_back(
                {std::to_string(level), std::to_string(l.eventsWon), std::to_string(l.eventsLost)});
    }
    events.rows.push_back({"all", std::to_string(won), std::to_string(lost)});
    page.Section("events", "Event results",
                 "Events won (the next stretch started) and lost (a failed first stretch without "
                 "the finish's failure), per level.",
                 svg::Bars(names,
                           {{"won", column([](auto& l) { return l.eventsWon; }), "#37b24d"},
                            {"lost", column([](auto& l) { return l.eventsLost; }), "#c92a2a"}},
                           "events", true),
                 events);

    std::vector<std::string> placements;
    std::vector<std::optional<double>> counts;
    Page::Table ads{{"placement", "rewarded shown"}, {}};
    for (const auto& [name, n] : f.rewardedByPlacement) {
        placements.push_back(name);
        counts.push_back(n);
        ads.rows.push_back({name, std::to_string(n)});
    }
    placements.push_back("interstitial");
    counts.push_back(f.interstitials);
    ads.rows.push_back({"interstitial", std::to_string(f.interstitials)});
    page.Section(
        "ads", "Advertisement impressions",
        "Rewarded advertisements started, by placement, and interstitials shown to the end; "
        "then per level.",
        svg::Bars(placements, {{"impressions", counts, "#7048e8"}}, "impressions") +
            svg::Bars(
                names,
                {{"rewarded", column([](auto& l) { return l.rewarded; }), "#7048e8"},
                 {"interstitial", column([](auto& l) { return l.interstitials; }), "#1098ad"}},
                "impressions", true),
        ads);

    std::vector<std::string> problems = f.fileProblems;
    problems.insert(problems.end(), f.unread.begin(), f.unread.end());
    // With 250 lines left out and 200 named, the notes end in "and 50 more lines".
    if (static_cast<size_t>(unread) > f.unread.size())
        problems.push_back("and " + std::to_string(unread - static_cast<int>(f.unread.size())) +
                           " more lines");
    page.Notes("unread", "Lines left out", problems);
    return page;
}

int AnalyticsReport::Run(const std::vector<std::string>& files, const std::string& pagePath) {
    const AnalyticsFigures f = Read(files);
    std::string why;
    if (!Draw(f).Write(pagePath, why)) {
        std::fprintf(stderr, "strut-sim: cannot write %s: %s\n", pagePath.c_str(), why.c_str());
        return 2;
    }
    std::error_code ec;
    std::printf("strut-sim: the analytics report is at %s\n",
                std::filesystem::absolute(pagePath, ec).lexically_normal().c_str());
    if (f.empty || f.damaged)
        std::fprintf(stderr,
                     "strut-sim: %d empty and %d damaged lines left out (named on the page)\n",
                     f.empty, f.damaged);
    for (const std::string& p : f.fileProblems) std::fprintf(stderr, "strut-sim: %s\n", p.c_str());
    return f.empty || f.damaged || !f.fileProblems.empty() ? 1 : 0;
}
