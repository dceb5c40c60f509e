#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/strut-sim/report/Page.h"

// `strut-sim report`: the bot plays a sweep of skills over a range of levels, each skill in a
// process of its own, and one page of charts is drawn from the lines they wrote. The bot's own
// JSON lines (bot-skill-S.jsonl, exactly what `strut-sim bot` prints) are the record of every
// level; beside them levels-skill-S.jsonl holds what the bot's lines do not tell, one line per
// level in the same order (the gems at the level's start, the unlock progress and the rewarded
// offers at its end), timeline.jsonl one chosen run's moments, and analytics/ each run's own
// analytics file. The page is made from those
// files alone, so they can be read again to check any figure.
struct BalanceOptions {
    int firstLevel = 1, lastLevel = 100;
    std::vector<double> skills{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    int runs = 1;
    std::uint32_t seed = 1;
    // The run drawn as a timeline: this seed and skill, its first few levels.
    std::uint32_t timelineSeed = 1;
    double timelineSkill = 0.5;
    int timelineLevels = 5;
    // Where the lines and report.html go (made if need be).
    std::string outDir;
    // Processes at once; 1 plays everything in this process, one skill after another.
    int jobs = 0;  // 0: one per processor
};

// One level of one skill's lines, as read back.
struct LevelRecord {
    int run = 0, level = 0;
    bool won = false;
    std::optional<int> garments;
    std::string event, eventResult;
    double gems = 0, seconds = 0;
    // From the level facts line, which covers the level's start to the next one's.
    bool facts = false;
    double earned = 0, spent = 0;  // gems added to the balance and spent from it
    double unlockBar = 0;  // pieces earned through the win screen's bar, with the part filled
    int owned = 0;         // pieces owned at the level's end
    struct Offer {
        int shown = 0, taken = 0, paid = 0;
    };
    std::map<std::string, Offer> offers;  // by placement
    int interstitials = 0;
};

struct SkillRecord {
    double skill = 0;
    std::vector<LevelRecord> levels;
    // From the bot's summary line.
    std::vector<std::string> errors;
    int stuck = 0;
    bool complete = false;  // the summary line was read
};

struct TimelineMark {
    int play = 0;   // which of the run's level lines, from 1
    double at = 0;  // seconds from the level's start
    std::string kind, title;
};

struct BalanceData {
    std::vector<SkillRecord> skills;
    std::vector<LevelRecord> timelineLevels;
    std::vector<TimelineMark> timeline;
    std::vector<std::string> problems;  // files missing or lines that could not be read
};

class BalanceReport {
  public:
    // Plays the sweep and writes the lines, then the page; prints where the page is. 0 when the
    // page was written and every level ended won or lost with no error logged, 1 when the page
    // was written but a run had an error or got stuck, 2 when it could not be written.
    static int Run(const BalanceOptions& options);

    // The file names of a skill's lines.
    static std::string BotFile(double skill);
    static std::string FactsFile(double skill);
    static constexpr const char* kTimelineFile = "timeline.jsonl";
    static constexpr const char* kPageFile = "report.html";
    // Where each run's analytics.jsonl is kept: skill-S-run-N.jsonl.
    static constexpr const char* kAnalyticsFolder = "analytics";

    // Reads what a sweep wrote into `dir`, for the skills asked.
    static BalanceData Load(const std::string& dir, const std::vector<double>& skills);
    static Page Draw(const BalanceData& data, const BalanceOptions& options);

    // The shop's gem prices, cheapest first, with how many pieces sell at each.
    struct Price {
        int gems;
        int pieces;
    };
    static std::vector<Price> ShopPrices();

  private:
    static int PlayJob(const BalanceOptions& options, int job, const std::string& dataDir);
};
