#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/StateDump.h"
#include "platform/core/Math.h"
#include "services/LocalAdNetwork.h"

class Engine;
class HeadlessRunner;
class SceneObject;

struct SimOptions {
    // Where each dump and tree line goes (standard output when unset).
    std::function<void(const std::string&)> out;
    std::string dataDir;
    std::uint32_t seed = 1;
    int fps = 60;
    int screenWidth = 1125, screenHeight = 2436;
    // Called with the running game at each dump, before the dump is printed (the window draws
    // the frame there and saves it as a picture); not called for a dump before any launch.
    std::function<void(Engine&)> onDump;
    // Each launch starts on the local demo configuration where the settings configure no outside
    // service (ServiceConfig), as the window and the page do; off, the settings alone decide.
    bool demo = false;
};

// Runs script commands against the real game, headless. Every launch is a fresh process state
// on the same data folder; the device clock is fixed at a known date and moves with the frames,
// so the same script prints the same lines. Throws SimError for a step that cannot be done.
class SimSession {
  public:
    explicit SimSession(SimOptions options);
    ~SimSession();

    void Run(const std::vector<SimCommand>& script);
    void Execute(const SimCommand& c);
    // The running game, for a player that reads the screen itself; null before a launch.
    HeadlessRunner* runner() { return runner_.get(); }

    // The first instant of 2026 (UTC): where every session's device clock starts.
    static constexpr double kStartEpoch = 1767225600.0;
    // Writes one line of output to `out`, or to stdout (flushed at once) when `out` is empty.
    static void PrintLine(const std::function<void(const std::string&)>& out,
                          const std::string& line);

  private:
    void Launch();
    HeadlessRunner& Game(const SimCommand& c);
    float FrameTime() const { return 1.f / static_cast<float>(options_.fps); }
    SceneObject& ShownElement(const SimCommand& c, const std::string& path);
    Vector2 PointerAt(const SimCommand& c);
    void SaveLevel(const SimCommand& c);
    void SaveWorn(const SimCommand& c);
    void SaveGems(const SimCommand& c);
    void Tap(const SimCommand& c);
    void Type(const SimCommand& c);
    void Choose(const SimCommand& c);
    void Ads(const SimCommand& c);
    void Pref(const SimCommand& c);
    void Remote(const SimCommand& c);
    void ApplyAdScript();
    void Print(const std::string& line);

    SimOptions options_;
    std::unique_ptr<HeadlessRunner> runner_;
    StateDump dump_;
    double deviceClock_ = kStartEpoch;  // carried from one launch to the next
    std::optional<LocalAdNetwork::Outcome> rewarded_, interstitial_;
};
