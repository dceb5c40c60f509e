#pragma once
#include <map>
#include <string>
#include <vector>

#include "apps/strut-sim/report/Page.h"

// `strut-sim analytics FILE...`: reads the game's analytics.jsonl files, one per player's data
// folder, and draws the level funnel, the events' results and the advertisements shown on one
// page in the balance report's style. A line that is empty or cannot be used is counted and
// named (FILE:LINE and why) on the page, and the rest is read on.
struct AnalyticsFigures {
    struct Level {
        int starts = 0, completes = 0, fails = 0, unfinished = 0;
        int players = 0;    // players who started it at least once
        int lastLevel = 0;  // players for whom it is the last level started
        int eventsWon = 0, eventsLost = 0;
        int rewarded = 0, interstitials = 0;
    };
    std::map<int, Level> levels;  // by level number as the player sees it
    std::map<std::string, int> rewardedByPlacement;
    int interstitials = 0;
    int files = 0, players = 0, lines = 0, events = 0, empty = 0, damaged = 0;
    std::vector<std::string> unread;  // "FILE:LINE: why", the first kMaxNamed of them
    std::vector<std::string> fileProblems;
    static constexpr size_t kMaxNamed = 200;
};

class AnalyticsReport {
  public:
    // Reads the files and writes the page at `pagePath`, printing where it is. 0 when every line
    // of every file was read, 1 when some were not (the page names them), 2 when the page could
    // not be written.
    static int Run(const std::vector<std::string>& files, const std::string& pagePath);

    static AnalyticsFigures Read(const std::vector<std::string>& files);
    static Page Draw(const AnalyticsFigures& figures);
    // The largest file read; a larger one is named and left out.
    static constexpr size_t kMaxFileBytes = 512u << 20;
};
