/*
 * Plays the bot over a range of levels at several skills and draws the results on one page. Run
 * spreads the jobs over processes, PlayJob writes each job's lines into the output folder, Load
 * reads those files back into a BalanceData, and Draw builds the page from that, the options and
 * the shop's prices. The files link the two halves: a child process shares no memory with its
 * parent, which otherwise learns just an exit status. The file names, keys and line order on the
 * writing side must therefore stay in step with what Load expects.
 */
#include "apps/strut-sim/report/BalanceReport.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "apps/strut-sim/Bot.h"
#include "apps/strut-sim/report/ReportProbe.h"
#include "apps/strut-sim/report/Svg.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/shop/HomeController.h"
#include "game/shop/ShopItem.h"
#include "game/state/Item.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/Json.h"
#include "services/ServiceFiles.h"

namespace {
// The text goes into file names as well as labels, so two skills that render alike here would
// share their files and one job would overwrite the other's. The skills of one sweep have to
// differ within these three decimals.
std::string SkillName(double skill) {
    return svg::Number(skill, 3);
}

// Lines of a file written by this report, parsed; a line that does not parse is named.
std::vector<Json> ReadLines(const std::string& path, std::vector<std::string>& problems) {
    std::vector<Json> out;
    std::string text, why;
    // A file that cannot be read, or is over 256 MiB, becomes one named problem and an empty list,
    // so callers treat it like a file without lines and the rest of the page is still drawn.
    if (FileRead::Whole(path, 256u << 20, text, why) != FileRead::Result::Read) {
        problems.push_back(path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")"));
        return out;
    }
    size_t start = 0, number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Counted before empty lines are skipped, so a problem names the line as an editor would
        // number it.
        ++number;
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        Json j;
        JsonError error;
        if (!Json::Parse(line, j, error) || !j.isObject()) {
            problems.push_back(path + ":" + std::to_string(number) + ": not a JSON object");
            continue;
        }
        out.push_back(std::move(j));
    }
    return out;
}

// Any field may be missing from the line: run and level then become 0, won becomes false, and the
// others keep the defaults of LevelRecord. Load uses the run and level set here to check that a
// facts line belongs to the same play.
LevelRecord FromBotLine(const Json& j) {
    LevelRecord r;
    r.run = static_cast<int>(j.Find("run") ? j.Find("run")->asInt() : 0);
    r.level = static_cast<int>(j.Find("level") ? j.Find("level")->asInt() : 0);
    r.won = j.Find("won") && j.Find("won")->asBool();
    // Left unset when the line holds no number, so that Draw can leave the play out of the mean
    // instead of counting it as no garments.
    if (const Json* g = j.Find("garments"); g && g->isNumber())
        r.garments = static_cast<int>(g->asInt());
    if (const Json* e = j.Find("event")) r.event = e->asString();
    if (const Json* e = j.Find("eventResult")) r.eventResult = e->asString();
    if (const Json* g = j.Find("gems")) r.gems = g->asDouble();
    if (const Json* s = j.Find("seconds")) r.seconds = s->asDouble();
    return r;
}

// Marks the record as having facts whatever the line holds. Draw's gem and unlock sections test
// that mark and leave out plays without it, which would otherwise enter the means with figures
// nobody measured.
void AddFacts(LevelRecord& r, const Json& j) {
    r.facts = true;
    if (const Json* g = j.Find("earned")) r.earned = g->asDouble();
    if (const Json* g = j.Find("spent")) r.spent = g->asDouble();
    if (const Json* u = j.Find("unlockBar")) r.unlockBar = u->asDouble();
    if (const Json* o = j.Find("owned")) r.owned = static_cast<int>(o->asInt());
    if (const Json* i = j.Find("interstitials")) r.interstitials = static_cast<int>(i->asInt());
    if (const Json* offers = j.Find("offers"))
        for (const auto& [name, o] : offers->asObject()) {
            LevelRecord::Offer& to = r.offers[name];
            if (const Json* v = o.Find("shown")) to.shown = static_cast<int>(v->asInt());
            if (const Json* v = o.Find("taken")) to.taken = static_cast<int>(v->asInt());
            if (const Json* v = o.Find("paid")) to.paid = static_cast<int>(v->asInt());
        }
}

// Gives nothing for an empty list, which keeps a level that was not played apart from a mean of 0.
// Draw's tables show it as "-".
std::optional<double> Mean(const std::vector<double>& v) {
    if (v.empty()) return std::nullopt;
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

std::string Fraction(int won, int played) {
    return std::to_string(won) + "/" + std::to_string(played);
}

// Sets the order of the rows in the event section. The text is compared exactly with the event in
// the bot's lines, and an event not listed here is left out of that section.
const char* const kEvents[] = {"Dancing", "Singing", "Photoshoot", "Twerking"};
// These come first on the page and get a row even when nobody was offered them. Draw appends any
// other placement it meets, so a new one still shows up without a change here.
const char* const kPlacements[] = {"RewardMultiplier", "ProgressUnlock", "Revive", "Bribe"};
}  // namespace

std::string BalanceReport::BotFile(double skill) {
    return "bot-skill-" + SkillName(skill) + ".jsonl";
}

std::string BalanceReport::FactsFile(double skill) {
    return "levels-skill-" + SkillName(skill) + ".jsonl";
}

// Counts the pieces that can be bought by price. The map merges equal prices and sorts them, so
// the result rises by price: pieces at 300, 100 and 300 gems give {100, 1} and {300, 2}.
std::vector<BalanceReport::Price> BalanceReport::ShopPrices() {
    std::map<int, int> count;
    for (int s = 0; s < 5; ++s) {
        const Item slot = static_cast<Item>(s);
        for (int p = 0; p < ApparelCatalogue::PieceCount(slot); ++p) {
            const ShopOffer offer = HomeShopOffer(s, p);
            if (!offer.canBuy) continue;
            // The first wig is the first purchase's, at its own price.
            ++count[slot == Item::Wig && p == 0 ? ShopItem::kTutorialPrice : offer.gemPrice];
        }
    }
    std::vector<Price> out;
    for (const auto& [gems, pieces] : count) out.push_back({gems, pieces});
    return out;
}

// One job of the sweep: a skill's runs (job < skills) or the timeline's run (the last job).
int BalanceReport::PlayJob(const BalanceOptions& options, int job, const std::string& dataDir) {
    // With four skills, jobs 0 to 3 index options.skills and job 4 is the timeline's, which Run
    // allows for by adding one to the number of skills.
    const bool timeline = job == static_cast<int>(options.skills.size());
    BotOptions bot;
    bot.dataDir = dataDir;
    bot.firstLevel = options.firstLevel;
    if (timeline) {
        bot.skill = options.timelineSkill;
        bot.seed = options.timelineSeed;
        bot.runs = 1;
        // timelineLevels counts levels and lastLevel is included, hence the - 1: 5 levels from
        // level 3 end at level 7, or at options.lastLevel if that is lower.
        bot.lastLevel =
            std::min(options.lastLevel, options.firstLevel + options.timelineLevels - 1);
    } else {
        bot.skill = options.skills[static_cast<size_t>(job)];
        bot.seed = options.seed;
        bot.runs = options.runs;
        bot.lastLevel = options.lastLevel;
    }
    const std::filesystem::path dir = options.outDir;
    // Truncating matters when a folder is used again: lines kept from an earlier sweep would be
    // read by Load as further plays.
    std::ofstream lines(dir / (timeline ? kTimelineFile : BotFile(bot.skill)), std::ios::trunc);
    std::ofstream facts;
    if (!timeline) facts.open(dir / FactsFile(bot.skill), std::ios::trunc);
    ReportProbe probe(timeline);
    // The callbacks hold `lines`, `facts` and `probe` by reference, so all three are declared
    // ahead of the Bot and outlive it. The timeline's facts lines are not written, but their
    // arrival is still the moment at which the marks gathered so far are taken from the probe and
    // written out.
    probe.Attach(
        bot, [&](const std::string& botLine) { lines << botLine << '\n'; },
        [&](const std::string& factsLine) {
            if (!timeline) facts << factsLine << '\n';
            for (const std::string& mark : probe.TakeMarks()) lines << mark << '\n';
        });
    // Each run's own analytics file, kept beside the lines before the run's folder goes, for
    // `strut-sim analytics` to read as many players' files.
    if (!timeline) {
        std::filesystem::create_directories(dir / kAnalyticsFolder);
        // Takes over the callback found in bot.onRunEnd after Attach and calls it first, so this
        // block has to stay below Attach. `dir` is held by reference and outlives the Bot, while
        // the skill is copied. A copy that fails leaves its error in `ec`, which is not looked at,
        // so the sweep goes on without that run's file.
        bot.onRunEnd = [probeEnd = std::move(bot.onRunEnd), &dir, skill = bot.skill](int run) {
            probeEnd(run);
            std::error_code ec;
            std::filesystem::copy_file(
                ServiceFiles::Path("analytics.jsonl"),
                dir / kAnalyticsFolder /
                    ("skill-" + SkillName(skill) + "-run-" + std::to_string(run) + ".jsonl"),
                std::filesystem::copy_options::overwrite_existing, ec);
        };
    }
    int status = 0;
    {
        // The block ends the Bot's life before the streams are flushed and their state is tested.
        Bot player(bot);
        status = player.Play();
    }
    // Flushing before the test brings out late write errors, such as a full disk, that buffering
    // would hide. Such an error returns 3 in place of the bot's own status, and as that is above
    // 1, Run names the job when it ran in a process of its own. The timeline opens no facts file,
    // so the state of `facts` is not asked there.
    lines.flush();
    facts.flush();
    if (!lines || (!timeline && !facts)) return 3;
    return status;
}

int BalanceReport::Run(const BalanceOptions& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    // The error from making the folder is not looked at. What counts is that a folder is there
    // now, so one that existed already and one just made are treated alike, and a plain file of
    // that name is refused.
    if (!std::filesystem::is_directory(options.outDir, ec)) {
        std::fprintf(stderr, "strut-sim: --out %s is not a folder that can be made\n",
                     options.outDir.c_str());
        return 2;
    }
    std::string temp = (std::filesystem::temp_directory_path(ec) / "strut-report-XXXXXX").string();
    // mkdtemp replaces the six X in place, so from here on `temp` holds the name of the real
    // folder, the one removed after the sweep.
    if (!::mkdtemp(temp.data())) {
        std::fprintf(stderr, "strut-sim: cannot make a temporary data folder\n");
        return 2;
    }

    const auto began = std::chrono::steady_clock::now();
    const int jobs = static_cast<int>(options.skills.size()) + 1;
    // hardware_concurrency may return 0 when the number is not known, hence the floor of 1. The
    // cap below keeps the width to the jobs there are: four skills make 5 jobs, so 16 threads
    // still give a width of 5.
    int width = options.jobs > 0
                    ? options.jobs
                    : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    width = std::min(width, jobs);
    bool anyProblem = false;
    std::vector<std::string> failed;
    if (width <= 1) {
        for (int j = 0; j < jobs; ++j) anyProblem |= PlayJob(options, j, temp) != 0;
    } else {
        // Each skill in a process of its own: the game's state is the process's, so the skills
        // cannot share one, and apart they run side by side.
        std::fflush(nullptr);
        std::map<pid_t, int> running;
        int next = 0;
        while (next < jobs || !running.empty()) {
            // Fills the free places, then waits for one child to end before starting more. With 5
            // jobs and a width of 2, jobs 0 and 1 start together and job 2 starts when either of
            // them ends.
            while (next < jobs && static_cast<int>(running.size()) < width) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    // The child must leave here and not fall back into the loop, where it would
                    // start jobs of its own. _exit passes over the exit handlers and static
                    // destructors taken over from the parent, and also over the flushing a normal
                    // exit does, so the buffers are flushed by hand first.
                    const int status = PlayJob(options, next, temp);
                    std::fflush(nullptr);
                    ::_exit(status);
                }
                if (pid < 0) {
                    // A job that cannot be started is named and passed over, not tried again, so
                    // the loop still reaches its end when fork keeps failing.
                    failed.push_back("job " + std::to_string(next) + ": cannot start a process");
                    ++next;
                    continue;
                }
                running[pid] = next++;
            }
            int status = 0;
            const pid_t done = ::waitpid(-1, &status, 0);
            if (done < 0) break;
            auto it = running.find(done);
            if (it == running.end()) continue;
            // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
            // A status above 1 or an end by signal is named on the page, while a status of 1 just
            // sets anyProblem and so changes the sweep's own exit status.
            if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
                const int j = it->second;
                failed.push_back((j < static_cast<int>(options.skills.size())
                                      ? "skill " + SkillName(options.skills[static_cast<size_t>(j)])
                                      : std::string("the timeline's run")) +
                                 (WIFEXITED(status)
                                      ? " ended with status " + std::to_string(WEXITSTATUS(status))
                                      : std::string(" was ended by a signal")));
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 1) anyProblem = true;
            running.erase(it);
        }
    }
    std::filesystem::remove_all(temp, ec);

    // The files are read back even when the jobs ran in this process, so both ways of running give
    // the page from the same lines. Failed jobs go in front of Load's own problems, and a reader
    // meets the job that broke before the files it left missing or short.
    BalanceData data = Load(options.outDir, options.skills);
    data.problems.insert(data.problems.begin(), failed.begin(), failed.end());
    const std::string page = (std::filesystem::path(options.outDir) / kPageFile).string();
    std::string why;
    if (!Draw(data, options).Write(page, why)) {
        std::fprintf(stderr, "strut-sim: cannot write %s: %s\n", page.c_str(), why.c_str());
        return 2;
    }
    // The sweep's own figures, for whoever times it.
    size_t played = 0;
    // The timeline's levels are not in this count, though its job is part of the time. The seconds
    // also cover reading the lines back and writing the page.
    for (const SkillRecord& s : data.skills) played += s.levels.size();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("strut-sim: %zu levels played at %zu skill%s in %.1f s, %d process%s at once\n",
                played, data.skills.size(), data.skills.size() == 1 ? "" : "s", seconds, width,
                width == 1 ? "" : "es");
    std::printf("strut-sim: the balance report is at %s\n",
                std::filesystem::absolute(page, ec).lexically_normal().c_str());
    // Errors and stuck levels come from the summary lines, so they turn the result to 1 even when
    // every job ended with 0.
    for (const SkillRecord& s : data.skills) anyProblem |= !s.errors.empty() || s.stuck > 0;
    return anyProblem || !data.problems.empty() ? 1 : 0;
}

// Adds one SkillRecord per skill in the order given, even when its files could not be read, so
// each skill keeps its column on the page and shows there as not played.
BalanceData BalanceReport::Load(const std::string& dir, const std::vector<double>& skills) {
    BalanceData data;
    const std::filesystem::path root = dir;
    for (double skill : skills) {
        SkillRecord s;
        s.skill = skill;
        const std::vector<Json> bot = ReadLines((root / BotFile(skill)).string(), data.problems);
        const std::vector<Json> facts =
            ReadLines((root / FactsFile(skill)).string(), data.problems);
        size_t f = 0;
        for (const Json& j : bot) {
            // The summary is not a play and must not reach the levels. Its presence is what marks
            // the file as complete: a job that broke off before writing it is named as a problem
            // below. `stuck` is kept as the number of entries alone.
            if (j.Find("summary")) {
                s.complete = true;
                if (const Json* e = j.Find("errors"))
                    for (const Json& line : e->asArray()) s.errors.push_back(line.asString());
                if (const Json* st = j.Find("stuck")) s.stuck = static_cast<int>(st->size());
                continue;
            }
            LevelRecord r = FromBotLine(j);
            // The facts come one a level, in the bot's order; a line for another level is a
            // sign of a broken file, not something to guess around.
            if (f < facts.size()) {
                const Json& fact = facts[f];
                // Facts are joined by position and then checked by run and level. Position is
                // needed because a lost level is played again, so the same run and level can occur
                // twice and the order alone tells the two plays apart.
                if (fact.Find("level") && fact.Find("level")->asInt() == r.level &&
                    fact.Find("run") && fact.Find("run")->asInt() == r.run) {
                    AddFacts(r, fact);
                    ++f;
                } else {
                    data.problems.push_back(FactsFile(skill) + ":" + std::to_string(f + 1) +
                                            ": not the facts of run " + std::to_string(r.run) +
                                            " level " + std::to_string(r.level));
                    // Moving f to the end stops the joining for the rest of this skill. Its later
                    // levels stay without facts, and one broken place gives one problem instead of
                    // one for each level after it. When the facts simply run out, the remaining
                    // levels go without them too.
                    f = facts.size();
                }
            }
            s.levels.push_back(std::move(r));
        }
        if (!s.complete) data.problems.push_back(BotFile(skill) + ": no summary line");
        data.skills.push_back(std::move(s));
    }
    for (const Json& j : ReadLines((root / kTimelineFile).string(), data.problems)) {
        if (j.Find("summary")) continue;
        // The timeline's file mixes marks with the bot's level lines, and the "mark" key tells
        // them apart. A mark without a title shows its kind instead.
        if (const Json* kind = j.Find("mark")) {
            TimelineMark m;
            m.kind = kind->asString();
            m.play = static_cast<int>(j.Find("play") ? j.Find("play")->asInt() : 0);
            m.at = j.Find("at") ? j.Find("at")->asDouble() : 0;
            m.title = j.Find("title") ? j.Find("title")->asString() : m.kind;
            data.timeline.push_back(std::move(m));
        } else {
            data.timelineLevels.push_back(FromBotLine(j));
        }
    }
    return data;
}

Page BalanceReport::Draw(const BalanceData& data, const BalanceOptions& options) {
    const std::string levelsText =
        std::to_string(options.firstLevel) + " to " + std::to_string(options.lastLevel);
    Page page("Strut balance report",
              "The bot played levels " + levelsText + " at " + std::to_string(data.skills.size()) +
                  " skills, " + std::to_string(options.runs) + " run" +
                  (options.runs == 1 ? "" : "s") + " each from seed " +
                  std::to_string(options.seed) +
                  ". Every figure comes from the lines beside this page (bot-skill-*.jsonl, "
                  "levels-skill-*.jsonl, timeline.jsonl).");

    std::vector<std::string> skillNames, levelNames;
    for (const SkillRecord& s : data.skills) skillNames.push_back(SkillName(s.skill));
    std::vector<int> levels;
    for (int l = options.firstLevel; l <= options.lastLevel; ++l) {
        levels.push_back(l);
        levelNames.push_back(std::to_string(l));
    }
    const size_t nLevels = levels.size();
    // The level axis comes from the options and not from the data, so a level nobody played still
    // has its row. With firstLevel 3, level 5 has index 2; a level outside the range has none, and
    // its plays are left out of the per-level figures.
    auto levelIndex = [&](int level) -> std::optional<size_t> {
        if (level < options.firstLevel || level > options.lastLevel) return std::nullopt;
        return static_cast<size_t>(level - options.firstLevel);
    };

    // Win rate per level and skill.
    {
        std::vector<std::vector<svg::HeatCell>> cells(
            nLevels, std::vector<svg::HeatCell>(skillNames.size()));
        Page::Table table{{"level"}, {}};
        table.header.insert(table.header.end(), skillNames.begin(), skillNames.end());
        for (size_t k = 0; k < data.skills.size(); ++k) {
            std::vector<int> played(nLevels), won(nLevels);
            for (const LevelRecord& r : data.skills[k].levels)
                if (auto i = levelIndex(r.level)) {
                    ++played[*i];
                    won[*i] += r.won;
                }
            for (size_t i = 0; i < nLevels; ++i) {
                // A cell gets a value only if the level was played, which keeps "not played" apart
                // from a win rate of 0. Three wins in five plays give the value 0.6 and the text
                // for 60.
                svg::HeatCell& c = cells[i][k];
                c.title = "level " + levelNames[i] + ", skill " + skillNames[k] + ": " +
                          (played[i] ? Fraction(won[i], played[i]) + " won" : "not played");
                if (played[i]) {
                    c.value = static_cast<double>(won[i]) / played[i];
                    c.text = svg::Number(100.0 * *c.value, 0);
                }
            }
        }
        for (size_t i = 0; i < nLevels; ++i) {
            std::vector<std::string> row{levelNames[i]};
            for (size_t k = 0; k < data.skills.size(); ++k) {
                const std::string& t = cells[i][k].title;
                // The table takes its text from the cell's title, so the two cannot disagree:
                // "level 4, skill 0.5: 3/5 won" gives "3/5 won". The search runs from the end, so
                // the part after the last ": " must not contain another one.
                row.push_back(t.substr(t.rfind(": ") + 2));
            }
            table.rows.push_back(std::move(row));
        }
        page.Section("win-rate", "Win rate per level and skill",
                     "Share of the plays of each level that were won (a lost level is played "
                     "again and counts again), in per cent; green is won every time.",
                     svg::HeatMap(levelNames, skillNames, cells, "level", "skill"), table);
    }

    // Event results per event and skill.
    {
        std::vector<std::string> events(std::begin(kEvents), std::end(kEvents));
        std::vector<std::vector<svg::HeatCell>> cells(
            events.size(), std::vector<svg::HeatCell>(skillNames.size()));
        Page::Table table{{"event"}, {}};
        table.header.insert(table.header.end(), skillNames.begin(), skillNames.end());
        for (size_t e = 0; e < events.size(); ++e) {
            std::vector<std::string> row{events[e]};
            for (size_t k = 0; k < data.skills.size(); ++k) {
                // A play counts as having reached the event once it has a result, and any result
                // other than "won" counts as not won. Three won out of four show as 75 on the map
                // and as "3/4" in the table.
                int played = 0, won = 0;
                for (const LevelRecord& r : data.skills[k].levels)
                    if (r.event == events[e] && !r.eventResult.empty()) {
                        ++played;
                        won += r.eventResult == "won";
                    }
                svg::HeatCell& c = cells[e][k];
                c.title = events[e] + ", skill " + skillNames[k] + ": " +
                          (played ? Fraction(won, played) + " won" : "not reached");
                if (played) {
                    c.value = static_cast<double>(won) / played;
                    c.text = svg::Number(100.0 * *c.value, 0);
                }
                row.push_back(played ? Fraction(won, played) : "-");
            }
            table.rows.push_back(std::move(row));
        }
        page.Section("events", "Event results per event and skill",
                     "Share of the events reached that were won, in per cent.",
                     svg::HeatMap(events, skillNames, cells, "event", "skill"), table);
    }

    // Per level and skill means of one figure of the level lines.
    auto perLevel = [&](auto figure) {
        std::vector<svg::Series> series;
        for (size_t k = 0; k < data.skills.size(); ++k) {
            std::vector<std::vector<double>> values(nLevels);
            for (const LevelRecord& r : data.skills[k].levels)
                if (auto i = levelIndex(r.level))
                    if (std::optional<double> v = figure(r)) values[*i].push_back(*v);
            svg::Series s{"skill " + skillNames[k], {}, ""};
            for (const auto& v : values) s.values.push_back(Mean(v));
            series.push_back(std::move(s));
        }
        return series;
    };
    // Indexes each series by level without a check, so it needs series of exactly nLevels values,
    // as perLevel builds them.
    auto tableOf = [&](const std::vector<svg::Series>& series, int decimals) {
        Page::Table table{{"level"}, {}};
        for (const svg::Series& s : series) table.header.push_back(s.name);
        for (size_t i = 0; i < nLevels; ++i) {
            std::vector<std::string> row{levelNames[i]};
            for (const svg::Series& s : series)
                row.push_back(s.values[i] ? svg::Number(*s.values[i], decimals) : "-");
            table.rows.push_back(std::move(row));
        }
        return table;
    };

    {
        auto series = perLevel([](const LevelRecord& r) -> std::optional<double> {
            if (!r.garments) return std::nullopt;
            return *r.garments;
        });
        page.Section("garments", "Garments worn at the finish",
                     "Mean garments he wears when the result screen opens (0 to 5; one or none "
                     "loses the level).",
                     svg::Lines(levelNames, series, "garments", 5.0), tableOf(series, 2));
    }
    {
        auto series =
            perLevel([](const LevelRecord& r) -> std::optional<double> { return r.seconds; });
        page.Section("time", "Time per level",
                     "Mean game seconds from the level's start to its result.",
                     svg::Lines(levelNames, series, "seconds"), tableOf(series, 1));
    }

    // The economy: gems earned in a level (every rise of the balance from its start to the next
    // level's, so the reward counted in at home is the level's and the shop's spending is left
    // out) against the shop's prices.
    const std::vector<Price> prices = ShopPrices();
    {
        auto series = perLevel([](const LevelRecord& r) -> std::optional<double> {
            if (!r.facts) return std::nullopt;
            return r.earned;
        });
        std::vector<svg::Rule> rules;
        for (const Price& p : prices)
            rules.push_back({static_cast<double>(p.gems), std::to_string(p.gems) + " (" +
                                                              std::to_string(p.pieces) + " piece" +
                                                              (p.pieces == 1 ? "" : "s") + ")"});
        page.Section("gems", "Gems earned per level against the shop's prices",
                     "Mean gems a level adds to the balance (pick-ups, the win reward and its "
                     "multiplier); the dashed lines are the home shop's prices.",
                     svg::Lines(levelNames, series, "gems per level", std::nullopt, rules),
                     tableOf(series, 0));
        // How many levels each price costs at each skill.
        std::vector<std::string> priceNames;
        for (const Price& p : prices) priceNames.push_back(std::to_string(p.gems) + " gems");
        std::vector<svg::Series> perPiece;
        Page::Table table{{"price"}, {}};
        for (size_t k = 0; k < data.skills.size(); ++k) {
            // One mean over all the skill's plays with facts, not a mean of the levels' means, so
            // a level played again and again weighs more. No level range is applied here.
            std::vector<double> earned;
            for (const LevelRecord& r : data.skills[k].levels)
                if (r.facts) earned.push_back(r.earned);
            const std::optional<double> mean = Mean(earned);
            svg::Series s{"skill " + skillNames[k], {}, ""};
            // A price of 300 gems at a mean of 60 a level costs 5 levels. Without facts, or with a
            // mean of 0, the value stays empty, which avoids a division by zero and shows as "-"
            // in the table.
            for (const Price& p : prices)
                s.values.push_back(mean && *mean > 0 ? std::optional<double>(p.gems / *mean)
                                                     : std::nullopt);
            table.header.push_back(s.name);
            perPiece.push_back(std::move(s));
        }
        for (size_t p = 0; p < prices.size(); ++p) {
            std::vector<std::string> row{priceNames[p]};
            for (const svg::Series& s : perPiece)
                row.push_back(s.values[p] ? svg::Number(*s.values[p], 1) : "-");
            table.rows.push_back(std::move(row));
        }
        page.Section("levels-per-piece", "Levels each piece costs",
                     "A price divided by the mean gems a level earns at that skill.",
                     svg::Bars(priceNames, perPiece, "levels"), table);
    }
    {
        auto series = perLevel([](const LevelRecord& r) -> std::optional<double> {
            if (!r.facts) return std::nullopt;
            return r.unlockBar;
        });
        auto owned = perLevel([](const LevelRecord& r) -> std::optional<double> {
            if (!r.facts) return std::nullopt;
            return r.owned;
        });
        Page::Table table = tableOf(series, 2);
        // The owned figures go into the table and not into the chart. They can be appended by
        // index because perLevel gives the same skills in the same order and the table has one row
        // per level; the heading and its column are added in the same pass to keep them in line.
        for (size_t k = 0; k < owned.size(); ++k) {
            table.header.push_back(owned[k].name + " owned");
            for (size_t i = 0; i < nLevels; ++i)
                table.rows[i].push_back(owned[k].values[i] ? svg::Number(*owned[k].values[i], 1)
                                                           : "-");
        }
        page.Section("unlocks", "Unlock progress per level",
                     "Pieces earned through the win screen's unlock bar by the level's end, the "
                     "bar's part filled included; the figures also give the pieces owned "
                     "(bought, won or unlocked by an advertisement).",
                     svg::Lines(levelNames, series, "pieces from the bar"), table);
    }

    // Rewarded offers per level, all skills together.
    {
        // Filled with 0.0 and not left empty, because the sums below dereference the values
        // without a test. A level without offers therefore shows 0 and not a gap.
        std::vector<std::optional<double>> shown(nLevels, 0.0), taken(nLevels, 0.0),
            paid(nLevels, 0.0), inter(nLevels, 0.0);
        std::map<std::string, LevelRecord::Offer> byPlacement;
        for (const SkillRecord& s : data.skills)
            for (const LevelRecord& r : s.levels)
                if (auto i = levelIndex(r.level)) {
                    for (const auto& [name, o] : r.offers) {
                        *shown[*i] += o.shown;
                        *taken[*i] += o.taken;
                        *paid[*i] += o.paid;
                        // The totals per placement are summed in the same pass as those per level,
                        // so both sections cover the same plays, the ones inside the level range.
                        // A placement met for the first time starts from a fresh entry in the map.
                        LevelRecord::Offer& b = byPlacement[name];
                        b.shown += o.shown;
                        b.taken += o.taken;
                        b.paid += o.paid;
                    }
                    *inter[*i] += r.interstitials;
                }
        Page::Table table{{"level", "shown", "taken", "paid", "interstitials"}, {}};
        for (size_t i = 0; i < nLevels; ++i)
            table.rows.push_back({levelNames[i], svg::Number(*shown[i]), svg::Number(*taken[i]),
                                  svg::Number(*paid[i]), svg::Number(*inter[i])});
        page.Section(
            "ads", "Advertisement offers per level",
            "Rewarded offers the result screens showed, the ones he took, and the ones the "
            "local network paid (played to the end), all skills together; interstitials "
            "shown are in the figures.",
            svg::Bars(levelNames,
                      {{"shown", shown, "#adb5bd"},
                       {"taken", taken, "#1c7ed6"},
                       {"paid", paid, "#37b24d"}},
                      "offers"),
            table);
        Page::Table places{{"placement", "shown", "taken", "paid"}, {}};
        std::vector<std::string> names(std::begin(kPlacements), std::end(kPlacements));
        for (const auto& [name, o] : byPlacement)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        std::vector<std::optional<double>> ps, pt, pp;
        for (const std::string& n : names) {
            // A listed placement that no play offered gets a row of zeros.
            const LevelRecord::Offer o =
                byPlacement.count(n) ? byPlacement[n] : LevelRecord::Offer{};
            places.rows.push_back(
                {n, std::to_string(o.shown), std::to_string(o.taken), std::to_string(o.paid)});
            ps.push_back(o.shown);
            pt.push_back(o.taken);
            pp.push_back(o.paid);
        }
        page.Section(
            "ads-placement", "Advertisement offers per placement", "The same, by offer.",
            svg::Bars(names,
                      {{"shown", ps, "#adb5bd"}, {"taken", pt, "#1c7ed6"}, {"paid", pp, "#37b24d"}},
                      "offers"),
            places);
    }

    // One run's moments.
    {
        const std::vector<svg::MarkKind> kinds = {
            {"pick-up", "#37b24d", false},    {"garment lost", "#e8590c", false},
            {"fall", "#c92a2a", true},        {"gem", "#1098ad", false},
            {"event", "#7048e8", true},       {"cleared", "#2b8a3e", true},
            {"failed", "#c92a2a", true},      {"win screen", "#f59f00", true},
            {"lose screen", "#495057", true}, {"offer", "#d6336c", false}};
        std::vector<svg::Lane> lanes;
        Page::Table table{{"level", "seconds", "kind", "what"}, {}};
        std::set<int> seen;
        for (size_t i = 0; i < data.timelineLevels.size(); ++i) {
            const LevelRecord& r = data.timelineLevels[i];
            svg::Lane lane;
            // The second and later plays of a level are labelled "again", so a level lost and then
            // won gives two lanes that can be told apart.
            lane.label = "level " + std::to_string(r.level) + (seen.count(r.level) ? " again" : "");
            seen.insert(r.level);
            lane.length = r.seconds;
            lane.outcome = std::string(r.won ? "won" : "lost") +
                           (r.event.empty() ? "" : ", " + r.event + " " + r.eventResult);
            // Plays count from 1 and i from 0, so the marks of play 3 belong to timelineLevels[2].
            // Matching by play and not by level number keeps the tries at a repeated level apart,
            // and it relies on the level lines standing in the order they were played.
            for (const TimelineMark& m : data.timeline)
                if (m.play == static_cast<int>(i) + 1) {
                    lane.marks.push_back({m.at, m.kind, svg::Number(m.at, 1) + " s: " + m.title});
                    table.rows.push_back(
                        {std::to_string(r.level), svg::Number(m.at, 2), m.kind, m.title});
                }
            lanes.push_back(std::move(lane));
        }
        page.Section("timeline",
                     "One run's timeline (seed " + std::to_string(options.timelineSeed) +
                         ", skill " + SkillName(options.timelineSkill) + ")",
                     "Each level played, from its start: the garments he picks up and loses, "
                     "falls, gems, the event and its verdict, the result screen and its offers.",
                     svg::Timeline(lanes, kinds), table);
    }

    // Problems with jobs and files come first, then each skill's own errors followed by its number
    // of stuck levels. The timeline's summary is skipped by Load, so errors listed there do not
    // appear here.
    std::vector<std::string> problems = data.problems;
    for (const SkillRecord& s : data.skills) {
        for (const std::string& e : s.errors)
            problems.push_back("skill " + SkillName(s.skill) + ": " + e);
        if (s.stuck)
            problems.push_back("skill " + SkillName(s.skill) + ": " + std::to_string(s.stuck) +
                               " level(s) stuck");
    }
    page.Notes("problems", "Errors and stuck levels", problems);
    return page;
}
