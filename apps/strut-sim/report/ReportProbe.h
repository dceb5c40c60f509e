#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/storage/Json.h"

class Engine;
class LevelManager;
struct BotOptions;

// Watches the game while the bot plays, for what the bot's own lines do not tell. A level's
// figures run from its start to the next level's start (or the run's end), so that the win
// reward counted in at home and the shop's spending before the next level are the level's: the
// gems earned and spent, the unlock bar and the pieces owned at the window's end, the rewarded
// offers its result screens made and what came of them, and (for a timeline) the moments of the
// level. It only looks, after each frame, and never acts, so the bot plays exactly as without it.
class ReportProbe {
  public:
    explicit ReportProbe(bool timeline) : timeline_(timeline) {}

    // Takes the bot's line output, frame call and run end. `line` gets each line the bot prints;
    // `facts` the facts line of each level, in the bot's order, once the level's window closes.
    void Attach(BotOptions& bot, std::function<void(const std::string& botLine)> line,
                std::function<void(const std::string& facts)> facts);
    // The timeline marks of the levels ended since the last call, one JSON line each.
    std::vector<std::string> TakeMarks();

  private:
    struct Offer {
        int shown = 0, taken = 0, paid = 0;
    };
    void Frame(Engine& engine);
    void Close();
    // Hands out the facts of each closed window with its level line. The window can close a
    // frame before the bot prints the line (the next level's scene is up first), or after.
    void Pair();
    void Mark(const std::string& kind, const std::string& title);

    bool timeline_;
    long frame_ = 0;
    std::function<void(const std::string&)> facts_;
    bool started_ = false;
    bool ended_ = false;  // the bot has printed the line of the level whose window is open
    long startFrame_ = 0;
    double earned_ = 0, spent_ = 0;
    Ref<LevelManager> playing_;
    // The bot's level lines whose window is still open: run and level.
    std::vector<std::pair<int, int>> lines_;
    std::map<std::string, Offer> offers_;
    int interstitials_ = 0;
    std::set<std::string> onScreen_;  // offers shown on the result screen now up
    std::uint64_t adsSeen_ = 0, logSeen_ = 0;
    int barsFilled_ = 0;
    double lastBar_ = 0;
    int plays_ = 0;
    // Timeline state.
    int garments_ = -1;
    bool falling_ = false, win_ = false, lose_ = false;
    std::string event_;
    double gems_ = 0;  // the balance after the last frame
    std::vector<std::string> marks_, pending_;
    struct Closed {
        Json facts;
        std::vector<std::string> marks;
    };
    std::vector<Closed> closed_;
};
