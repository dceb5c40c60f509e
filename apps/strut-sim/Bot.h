#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Button;
class Engine;
class HeadlessRunner;
class HomeController;
class LevelManager;
class NoteObject;
class SceneObject;
class ShopItem;
class SimSession;

struct BotOptions {
    // Level numbers as the player sees them (the first level is 1). A run starts at `firstLevel`
    // and plays `lastLevel - firstLevel + 1` levels: a lost level is played again, as the game
    // offers it, and counts as one played.
    int firstLevel = 1, lastLevel = 10;
    int runs = 1;
    // 0 to 1: how well the bot times its taps, aims its drags and how fast it twerks.
    double skill = 0.8;
    std::uint32_t seed = 1;
    // Each run plays on a folder of its own that it makes below this one (run-1-XXXXXX, ...) and
    // removes when it ends; nothing else in it is touched.
    std::string dataDir;
    // The summary also tells the process's resident memory after the runs (see Bot::Play), for
    // soaks that look for growth from one launch to the next.
    bool memory = false;
    // Where each line goes (standard output when unset).
    std::function<void(const std::string&)> out;
    // The screen the game lays out for, in pixels.
    int screenWidth = 1125, screenHeight = 2436;
    // Called with the running game after each frame of play (a window draws the frame there);
    // the play ends at the first false.
    std::function<bool(Engine&)> onFrame;
    // Called when a run's levels are over, before its game is closed (a report closes its
    // figures of the run's last level there).
    std::function<void(int run)> onRunEnd;
};

// Plays the real game from a launch as a person would, through the pointer alone: presses,
// moves and releases at screen pixels, timed by what the screen shows (the runway ahead, the
// needle, the notes, the handles, the bars, the result screens). Prints one JSON line per level
// played and a summary, a balance report for designers.
class Bot {
  public:
    explicit Bot(BotOptions options);
    ~Bot();

    // Plays every run; 0 when every level ended won or lost with no error logged, else 1.
    int Play();

    // A level that shows no progress for this long in game time is stuck.
    static constexpr double kStuckSeconds = 120;
    static constexpr int kFps = 60;

  private:
    struct Level {
        int run = 0, number = 0;
        bool won = false, sawWin = false, bonus = false, stuck = false;
        int garments = -1;
        std::string event;        // empty on a bonus level
        std::string eventResult;  // "won", "lost", or empty when never decided
        std::int64_t gems = 0;
        double seconds = 0;
    };
    struct Tally {
        int played = 0, won = 0;
    };

    void PlayRun(int run);
    void BeginLevel();
    void EndLevel();
    // One frame of looking at the screen and acting on it.
    void Look();
    void ReadLog();
    bool Progressed();

    void HomeStep();
    bool TutorialStep(HomeController& home);
    void BuyInShop();
    void StartStep();
    bool ResultScreens();
    bool Events();
    void Steer();
    void Dance();
    void Sing();
    void Pose();
    void Twerk();

    // A press and release on the centre of a shown element that would take it, as a finger
    // would; false when something covers it or it is not on screen.
    bool TapElement(SceneObject& element);
    // A press and release at a pixel, whatever is there.
    void TapAt(Vector2 at);
    bool Press(Vector2 at);
    void MoveTo(Vector2 at);
    void Release();
    void Frames(int n);
    bool Chance(double p);
    double Gaussian(double sigma);
    void Print(const std::string& line);
    void Run(const std::string& script);

    BotOptions options_;
    std::mt19937 random_;
    std::unique_ptr<SimSession> session_;
    HeadlessRunner* game_ = nullptr;
    int run_ = 0;

    // The level being played.
    Level level_;
    bool inLevel_ = false;
    Ref<LevelManager> levelScene_;  // the level manager of the scene being played
    int sceneIndex_ = -1;
    long frame_ = 0;
    long levelStartFrame_ = 0;
    long lastProgressFrame_ = 0;
    float lastZ_ = -1e9f;
    std::string lastScreen_;
    std::uint64_t logSeen_ = 0;

    // The finger.
    bool down_ = false;
    long releasedFrame_ = -1;
    Vector2 finger_{};
    // What the bot is doing on the current screen; cleared when the screen changes.
    std::string doing_;
    long wait_ = 0;  // frames before the next act on this screen
    // The shop on this visit home: done, and the piece being bought with the taps so far.
    bool shopped_ = false;
    Ref<ShopItem> buyTarget_;
    Ref<Button> buySection_;
    int buyStep_ = 0;
    double aim_ = 0;
    std::vector<Ref<NoteObject>> tappedNotes_;
    int sweep_ = 0;
    long offerSince_ = 0;

    std::vector<Level> played_;
    std::vector<std::string> errors_;
    std::vector<long> residentKiB_;  // after each run, when options_.memory
    int playedInRun_ = 0;
    bool stopped_ = false;
};
